// The generated content beside the game: every file the game opens is there and reads with the
// game's own package and table readers, images decode, stages and sounds are well formed.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "content_reader.h"
#include "platform/d3d/d3dx_image_decoder.h"
#include "platform/dmusic/dmusic_files.h"
#include "world/actor_manager.h"
#include "world/stage_map.h"

using namespace content_test;

namespace {

// Clearing the lowest set bit leaves nothing when only one was set: 512 & 511 is 0, while 96 & 95
// is 64. Zero is refused separately, so the width 0 that decode gives a failed image also fails
// here.
bool isPowerOfTwo(std::uint32_t n) {
    return n != 0 && (n & (n - 1)) == 0;
}

// Reads four bytes, lowest first: 00 02 00 00 gives 512. It does no bounds check, so callers
// compare sizes themselves. The top byte is widened to unsigned before its shift, since a value of
// 0x80 or more would otherwise move into the sign bit of an int.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// A failed read becomes an empty vector, which decode turns into width 0, so a missing entry
// surfaces in the caller's size check.
std::vector<std::uint8_t> readEntry(Archive& archive, const std::string& name) {
    ByteBuffer buffer;
    if (archive.read(name.c_str(), buffer) != Archive::Ok)
        return {};
    return {buffer.begin(), buffer.end()};
}

// Failure is reported through width 0 alone; the height is not reset. With the default key of 0,
// magenta pixels stay as stored, which the margin check relies on.
soft3d::DecodedImage decode(const std::vector<std::uint8_t>& bytes, std::uint32_t colorKey = 0) {
    soft3d::DecodedImage image;
    if (bytes.empty() || !soft3d::decodePng(bytes.data(), bytes.size(), &image, colorKey))
        image.width = 0;
    return image;
}

// Opens the package afresh for each test; a failed open in SetUp keeps the test body from running.
class PackTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(archive.open(gamePath("ZUR.pack").c_str()), Archive::Ok); }
    Archive archive;
};

}  // namespace

TEST(ContentFiles, PackagesTableAndSoundFolderAreBesideTheGame) {
    for (const char* name : {"ZUR.pack", "ZUR.stg", "ZUR.TIP"})
        EXPECT_FALSE(readLooseFile(gamePath(name)).empty()) << name;
}

TEST_F(PackTest, BackgroundsAndEventPicturesDecode) {
    for (const std::string& stage : stageNames()) {
        // Takes the digits out of the stage name: "stage01_01.stage" gives "01_01" and so
        // "bg01_01.png".
        std::string name = "bg" + stage.substr(5, 5) + ".png";
        soft3d::DecodedImage image = decode(readEntry(archive, name));
        EXPECT_TRUE(isPowerOfTwo(image.width) && isPowerOfTwo(image.height)) << name;
    }
    for (int picture = 0; picture < 12; ++picture) {
        char name[32];
        std::snprintf(name, sizeof name, "event%03d.png", picture);
        soft3d::DecodedImage image = decode(readEntry(archive, name));
        EXPECT_EQ(image.width, 800u) << name;
        EXPECT_EQ(image.height, 600u) << name;
    }
}

TEST_F(PackTest, EverySheetOfEverySetIsStoredAndHoldsItsRectangles) {
    const TextureInfoTable& table = gameTextureTable();
    ASSERT_FALSE(table.sets().empty());
    for (const auto& [setName, set] : table.sets())
        for (const auto& [file, texture] : set.textures) {
            soft3d::DecodedImage image = decode(readEntry(archive, file));
            // Besides catching unreadable sheets, power-of-two sizes let the fractions below scale
            // to pixels without rounding.
            ASSERT_TRUE(isPowerOfTwo(image.width) && isPowerOfTwo(image.height))
                << setName << ": " << file;
            for (const auto& [id, rect] : texture.sprites) {
                // Rectangles are fractions of the sheet. The strict comparisons between opposite
                // edges refuse empty and mirrored sprites.
                EXPECT_TRUE(0.0f <= rect.left && rect.left < rect.right && rect.right <= 1.0f &&
                            0.0f <= rect.top && rect.top < rect.bottom && rect.bottom <= 1.0f)
                    << "sprite " << id;
                // Whole pixels, so the frame's half size and texture coordinates are exact.
                double width = (rect.right - rect.left) * image.width;
                // The cast drops any fraction, so only a whole width equals itself: 0.125 of a 512
                // pixel sheet is 64 and passes, but 64.5 would be compared with 64 and fail.
                EXPECT_DOUBLE_EQ(width, static_cast<double>(static_cast<long>(width))) << id;
            }
        }
}

// Sampling at a sprite's right or bottom edge, or past the sheet's edge (which wraps to its left
// and top), must read clear pixels: every sprite is followed by two clear columns and rows inside
// its sheet that no other sprite covers.
TEST_F(PackTest, SpritesOfASheetKeepClearMarginsAndDoNotOverlap) {
    constexpr int kMargin = 2;
    for (const auto& [setName, set] : gameTextureTable().sets())
        for (const auto& [file, texture] : set.textures) {
            SCOPED_TRACE(setName + ": " + file);
            soft3d::DecodedImage image = decode(readEntry(archive, file));
            ASSERT_GT(image.width, 0u);
            const int width = static_cast<int>(image.width);
            const int height = static_cast<int>(image.height);
            // One flag per pixel, row by row, started anew for each sheet because sprites of
            // different sheets may share coordinates.
            std::vector<bool> taken(std::size_t(width) * height, false);
            for (const auto& [id, rect] : texture.sprites) {
                const int left = static_cast<int>(rect.left * width);
                const int top = static_cast<int>(rect.top * height);
                // The right and bottom ends are exclusive and include the margin. On a sheet 256
                // wide, a sprite from 0 to 0.25 claims columns 0 to 65, so a neighbour on the same
                // rows can start at 66 at the earliest.
                const int right = static_cast<int>(rect.right * width) + kMargin;
                const int bottom = static_cast<int>(rect.bottom * height) + kMargin;
                // These two limits must hold before the loops run, because the pixel indices below
                // are not checked again.
                ASSERT_LE(right, width) << "sprite " << id;
                ASSERT_LE(bottom, height) << "sprite " << id;
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x < right; ++x) {
                        // Margins are claimed as well as sprites, so two sprites may not share
                        // even a clear pixel. The message names whichever sprite came second in
                        // the table's order.
                        ASSERT_FALSE(taken[std::size_t(y) * width + x])
                            << "sprite " << id << " at " << x << "," << y;
                        taken[std::size_t(y) * width + x] = true;
                        // True in the last two columns or rows of the widened rectangle, their
                        // shared corner included. The sheet was decoded without a colour key, so
                        // clear pixels still read as opaque magenta.
                        if (x >= right - kMargin || y >= bottom - kMargin) {
                            ASSERT_EQ(image.pixels[std::size_t(y) * width + x], 0xFFFF00FFu)
                                << "margin of sprite " << id << " at " << x << "," << y;
                        }
                    }
            }
        }
}

TEST_F(PackTest, MagentaIsTheOnlyBackgroundOfASheet) {
    const std::vector<std::uint8_t> bytes = readEntry(archive, "hero_0.png");
    soft3d::DecodedImage image = decode(bytes);
    ASSERT_GT(image.width, 0u);
    // The same bytes are decoded a second time with magenta as the key: the first pixel must be
    // magenta in the plain image and fully zero in the texture.
    soft3d::Image texture = soft3d::makeTextureImage(decode(bytes, 0xFFFF00FF));
    EXPECT_EQ(image.pixels[0], 0xFFFF00FFu);
    EXPECT_EQ(texture.pixels[0], 0u);
}

TEST(ContentFiles, TheScenesTextureSetsResolve) {
    const TextureInfoTable& table = gameTextureTable();
    // The title loads "System.csv" and the game "system.csv": one set, upper-cased.
    for (const char* name : {"SYSTEM.CSV", "HERO.CSV", "SYSTEMTITLE.CSV", "SYSTEMCGMODE.CSV"})
        EXPECT_NE(table.findSet(name), nullptr) << name;
}

TEST(ContentFiles, EveryStageIsAWholeImpdFileWithItsTilesetAndSets) {
    Archive stages;
    ASSERT_EQ(stages.open(gamePath("ZUR.stg").c_str()), Archive::Ok);
    for (const std::string& name : stageNames()) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> file = readEntry(stages, name);
        // An entry that could not be read is empty and stops here, before the header fields are
        // read.
        ASSERT_GE(file.size(), 1076u);
        EXPECT_EQ(std::memcmp(file.data(), "IMPD", 4), 0);
        // The header repeats the file's length, so a cut-off file or one with trailing bytes
        // fails.
        EXPECT_EQ(le32(file, 4), file.size());
        // These header words are offsets from the start of the file, not sizes.
        std::uint32_t image = le32(file, 8), layer = le32(file, 12), objects = le32(file, 20);
        // The image block is a four-byte length followed by that many bytes of PNG. The sum is
        // made in 64 bits so that a huge offset cannot wrap round and pass.
        ASSERT_LE(static_cast<std::uint64_t>(image) + 4 + le32(file, image), file.size());
        std::vector<std::uint8_t> png(file.begin() + image + 4,
                                      file.begin() + image + 4 + le32(file, image));
        soft3d::DecodedImage tiles = decode(png);
        EXPECT_EQ(tiles.width, 512u);
        EXPECT_EQ(tiles.height, 512u);
        // The layer starts with its width and height in tiles of 32 pixels. The smallest map that
        // passes is 25 by 19 tiles, 800 by 608 pixels; 18 rows would give only 576.
        std::uint32_t width = le32(file, layer), height = le32(file, layer + 4);
        EXPECT_GE(width * 32, 800u);  // narrower maps would shift the camera
        EXPECT_GE(height * 32, 600u);
        ASSERT_LE(static_cast<std::uint64_t>(objects) + 16 * le32(file, objects), file.size());
        // The hero's coordinates follow the object count. As signed values, a stored 0xFFFFFFFF
        // reads as -1 and fails the lower bound.
        std::int32_t heroX = static_cast<std::int32_t>(le32(file, objects + 4));
        std::int32_t heroY = static_cast<std::int32_t>(le32(file, objects + 8));
        EXPECT_TRUE(heroX > 0 && heroX < static_cast<std::int32_t>(width * 32));
        EXPECT_TRUE(heroY > 0 && heroY < static_cast<std::int32_t>(height * 32));
        for (const std::string& set : stageTextureSets(file)) {
            // The table is searched by upper-case names, so "enemy.csv" is looked up as
            // "ENEMY.CSV"; digits and the dot pass through unchanged.
            std::string upper = set;
            for (char& c : upper)
                if (c >= 'a' && c <= 'z')
                    c = static_cast<char>(c - 0x20);
            EXPECT_NE(gameTextureTable().findSet(upper), nullptr) << set;
        }
        // Without this, a stage that names no set would pass the loop above unexamined.
        EXPECT_FALSE(stageTextureSets(file).empty());
    }
}

TEST(ContentFiles, EveryStageLoadsIntoTheStageMapWithTheHeroAtItsStart) {
    Archive stages;
    ASSERT_EQ(stages.open(gamePath("ZUR.stg").c_str()), Archive::Ok);
    for (const std::string& name : stageNames()) {
        SCOPED_TRACE(name);
        std::vector<std::uint8_t> file = readEntry(stages, name);
        ASSERT_GE(file.size(), 28u);
        // A new manager and map for each stage, so nothing from the previous one can satisfy the
        // checks. The lists are created before the load, which places the hero in them.
        ActorManager actors;
        actors.create();
        StageMap map;
        ASSERT_TRUE(
            map.load(file.data(), static_cast<std::uint32_t>(file.size()), actors, nullptr));
        // The expected values come straight from the file's bytes, independently of the map's own
        // reader. No update runs in between, so the hero is still where the load put it.
        std::uint32_t layer = le32(file, 12), objects = le32(file, 20);
        EXPECT_EQ(static_cast<std::uint32_t>(map.getWidth()), le32(file, layer));
        EXPECT_EQ(static_cast<std::uint32_t>(map.getHeight()), le32(file, layer + 4));
        EXPECT_EQ(actors.heroPosition().pixelX(),
                  static_cast<std::int32_t>(le32(file, objects + 4)));
        EXPECT_EQ(actors.heroPosition().pixelY(),
                  static_cast<std::int32_t>(le32(file, objects + 8)));
    }
}

TEST(ContentFiles, MusicIsStandardMidiAndEffectsAreShortMonoWaves) {
    for (const char* name : {"bgm01.mid", "bgm02.mid", "bgm03.mid", "bgm04.mid", "bgm05.mid",
                             "bgm10.mid", "bgm11.mid", "bgm12.mid"}) {
        std::vector<std::uint8_t> midi = readLooseFile(gamePath(std::string("sound/") + name));
        // A MIDI header chunk takes 14 bytes and the track chunk's own header 8, hence at least 22
        // and the "MTrk" mark at offset 14.
        ASSERT_GE(midi.size(), 22u) << name;
        EXPECT_EQ(std::memcmp(midi.data(), "MThd", 4), 0) << name;
        EXPECT_EQ(std::memcmp(midi.data() + 14, "MTrk", 4), 0) << name;
        EXPECT_TRUE(dmusic_files::midiIsAudible(midi.data(), midi.size())) << name;
    }
    // The numbers have gaps, and each is padded to three digits: 1 becomes "sound/se001.wav".
    for (int number : {0, 1, 2, 3, 100, 101, 106, 108, 109, 110, 150, 151, 200}) {
        char name[32];
        std::snprintf(name, sizeof name, "sound/se%03d.wav", number);
        std::vector<std::uint8_t> wave = readLooseFile(gamePath(name));
        // 44 bytes is the plain WAV header, which keeps the fixed offsets read below inside the
        // file.
        ASSERT_GE(wave.size(), 44u) << name;
        EXPECT_EQ(std::memcmp(wave.data(), "RIFF", 4), 0) << name;
        EXPECT_EQ(wave[22] | (wave[23] << 8), 1) << name;  // mono
        EXPECT_EQ(le32(wave, 24), 22050u) << name;
        EXPECT_EQ(wave[34] | (wave[35] << 8), 16) << name;  // bits a sample
        // The data size plus the header must make up the whole file, so no chunk may follow the
        // samples. One second would be 44100 bytes of data in a file of 44144.
        EXPECT_EQ(le32(wave, 40) + 44, wave.size()) << name;
        EXPECT_EQ(dmusic_files::classify(wave.data(), wave.size()),
                  dmusic_files::SoundFileKind::Wave)
            << name;
    }
}
