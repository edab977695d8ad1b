// The sound service over generated MIDI and WAV files: effects once a frame, the distance bands,
// music by name, the effect numbers of file names, and every failure of the start.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/test_hooks.h"
#include "platform/dmusic/dmusic_test_hooks.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_test_hooks.h"
#include "sound/direct_music.h"
#include "sound/sound_files.h"
#include "support/segment_starts.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// A game folder of its own with a "sound" folder, made the working directory.
class SoundFolder {
  public:
    // root is built from temp, which works because temp is declared first and so initialized
    // first, whatever the order written here. The old working directory must be read before the
    // switch, as the destructor returns to it.
    explicit SoundFolder(const std::string& leaf = "game") : root(temp.root() / leaf) {
        fs::create_directories(root / "sound");
        previous = fs::current_path();
        fs::current_path(root);
    }
    // Runs before the members are destroyed, so the process has left the folder by the time temp
    // goes.
    ~SoundFolder() { fs::current_path(previous); }
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    void put(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        sound_files::write((root / "sound" / name).string(), bytes);
    }

    TempFolder temp{"zur-sound"};
    const fs::path& base = temp.root();
    fs::path root;
    fs::path previous;
};

class DirectMusicTest : public ::testing::Test {
  protected:
    // The files must exist before start, which reads the folder. extra.wav carries no effect
    // number and is there for tests that load a file by hand; bgm12.MID has its upper-case ending
    // for the MIDI parameter test.
    DirectMusicTest() {
        platform_hooks::clearFailures();
        win32_hooks::clearMessageBoxes();
        dmusic_hooks::clearSegmentStarts();
        for (const char* name : {"se000.wav", "se007.wav", "se108.wav", "se110.wav"}) {
            folder.put(name, sound_files::wave());
        }
        folder.put("bgm10.mid", sound_files::midi());
        folder.put("bgm11.mid", sound_files::midi());
        folder.put("bgm12.MID", sound_files::midi());
        folder.put("extra.wav", sound_files::wave());
    }
    ~DirectMusicTest() override {
        // The hooks are global, so a failure, a missing output or a soundfont set by one test
        // would reach the next. This body runs before sound is destroyed.
        platform_hooks::clearFailures();
        dmusic_hooks::setAudioOutputMissing(false);
        dmusic_hooks::setSoundFont("");
    }

    // Tests that script a missing output or soundfont, or add files, do so before this call. The
    // starts are cleared last, so that counts begin at zero for the test itself.
    void start() {
        ASSERT_TRUE(sound.init(nullptr, "\\sound"));
        sound.loadAllSounds();
        dmusic_hooks::clearSegmentStarts();
    }

    std::vector<dmusic_hooks::SegmentStart> effectStarts() const {
        return segment_starts::effects();
    }
    std::vector<dmusic_hooks::SegmentStart> musicStarts() const { return segment_starts::music(); }

    // Declared before sound, so the working directory is in place when the service is built and
    // stays until it has been destroyed.
    SoundFolder folder;
    DirectMusic sound;
};

TEST_F(DirectMusicTest, LoadsEveryNumberedEffectOfTheSoundFolder) {
    start();
    std::vector<SoundEffectId> ids;
    for (const auto& entry : sound.loadedSounds()) {
        ids.push_back(entry.first);
    }
    // Ascending order of number. The music files and extra.wav are in the same folder but get no
    // entry.
    EXPECT_EQ(ids, (std::vector<SoundEffectId>{0, 7, 108, 110}));
    EXPECT_EQ(sound.audioPathCount(), 3);
    char directory[MAX_PATH] = {};
    DWORD length = GetCurrentDirectoryA(MAX_PATH, directory);
    EXPECT_EQ(sound.soundFolderPath(), std::string(directory, length) + "\\sound");
}

TEST_F(DirectMusicTest, FirstOfTwoFilesWithOneNumberStaysLoaded) {
    // "+07" reads as 7 too and comes first in name order.
    folder.put("se+07.wav", sound_files::wave(300));
    folder.put("seabc.wav", sound_files::wave());
    start();
    EXPECT_TRUE(sound.hasSound(7));
    // Still 0, 7, 108 and 110: neither the second file for 7 nor seabc.wav adds an entry.
    EXPECT_EQ(sound.loadedSounds().size(), 4u);
    sound.playSound(7);
    ASSERT_EQ(effectStarts().size(), 1u);
    EXPECT_EQ(effectStarts()[0].fileName, "se+07.wav");
    // A number that already has a sound is refused, even when the file itself is good.
    EXPECT_FALSE(sound.loadSound(7, "extra.wav"));
}

TEST_F(DirectMusicTest, DamagedEffectFilesStayUnloadedAndSilent) {
    // Cut inside its format chunk (a cut in the data leaves the sound present, and plays).
    std::vector<std::uint8_t> truncated = sound_files::wave();
    // The RIFF header takes 12 bytes and the chunk header 8, so the format data begins at byte 20
    // and a cut at 30 leaves only 10 of its bytes.
    truncated.resize(30);
    folder.put("se150.wav", truncated);
    // Claims the largest possible size but ends right after the form type, with no chunk at all.
    folder.put("se151.wav", {'R', 'I', 'F', 'F', 0xFF, 0xFF, 0xFF, 0xFF, 'W', 'A', 'V', 'E'});
    folder.put("se201.wav", {});
    start();
    for (SoundEffectId id : {150, 151, 201}) {
        EXPECT_FALSE(sound.hasSound(id)) << id;
        sound.playSound(id);
    }
    EXPECT_TRUE(effectStarts().empty());
    EXPECT_TRUE(sound.hasSound(0));
}

TEST_F(DirectMusicTest, EffectStartsOncePerFrame) {
    start();
    sound.playSound(110);
    sound.playSound(110);
    // The second call in one frame is swallowed; endFrame is what frees the number again.
    EXPECT_EQ(effectStarts().size(), 1u);
    sound.endFrame();
    sound.playSound(110);
    ASSERT_EQ(effectStarts().size(), 2u);
    EXPECT_EQ(effectStarts()[1].fileName, "se110.wav");
}

TEST_F(DirectMusicTest, EffectStartedPlainlyBlocksItsDistantRequestInTheSameFrame) {
    start();
    sound.playSound(108);
    // On its own, a distance of 500 would start on path 1. The plain start already used up number
    // 108 for this frame, so only the start on path 0 is seen. Effect 0 still plays, as the block
    // is kept per number.
    sound.playSoundAtDistance(108, 500);
    sound.playSound(0);
    auto starts = effectStarts();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].fileName, "se108.wav");
    EXPECT_EQ(starts[0].pathIndex, 0);
    EXPECT_EQ(starts[1].fileName, "se000.wav");
}

TEST_F(DirectMusicTest, EffectWithoutFileIsSilentAndDoesNotBlockItsNumber) {
    start();
    sound.playSound(999);
    EXPECT_TRUE(effectStarts().empty());
    ASSERT_TRUE(sound.loadSound(999, "extra.wav"));
    // No endFrame lies between the two calls. Had the silent one marked 999 as played, this one
    // would be blocked.
    sound.playSound(999);
    EXPECT_EQ(effectStarts().size(), 1u);
}

// A distance with the path it must choose and the volume set on that path.
struct BandCase {
    uint32_t distance;
    int path;
    LONG volume;
};

class DistanceBandTest : public DirectMusicTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(DistanceBandTest, DistancePicksTheQuieterPath) {
    start();
    sound.playSoundAtDistance(7, GetParam().distance);
    auto starts = effectStarts();
    // Exactly one start: a distant effect moves to a quieter path and is not played on several at
    // once.
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].pathIndex, GetParam().path);
    EXPECT_EQ(starts[0].pathVolume, GetParam().volume);
}

// The cases sit on both sides of each limit: 399 is still near, 400 begins the middle band, 800
// the far one. The far volume is twice the middle one, and nothing is cut off with growing
// distance. The largest value must count as unsigned; read as a signed -1 it would land in the
// nearest band.
INSTANTIATE_TEST_SUITE_P(Bands, DistanceBandTest,
                         ::testing::Values(BandCase{0, 0, 0}, BandCase{399, 0, 0},
                                           BandCase{400, 1, -1066}, BandCase{799, 1, -1066},
                                           BandCase{800, 2, -2132}, BandCase{5000, 2, -2132},
                                           BandCase{0xFFFFFFFFu, 2, -2132}));

TEST_F(DirectMusicTest, PlainEffectsPlayAtFullVolume) {
    start();
    sound.playSound(0);
    ASSERT_EQ(effectStarts().size(), 1u);
    EXPECT_EQ(effectStarts()[0].pathIndex, 0);
    EXPECT_EQ(effectStarts()[0].pathVolume, 0);
}

TEST_F(DirectMusicTest, MusicLoopsAndTheSameNameDoesNotRestartIt) {
    start();
    ASSERT_TRUE(sound.loadMusic("bgm10.mid"));
    sound.playMusic();
    ASSERT_EQ(musicStarts().size(), 1u);
    EXPECT_TRUE(musicStarts()[0].startedNow);
    // Music does not run on one of the effect paths, which count from 0.
    EXPECT_EQ(musicStarts()[0].pathIndex, -1);
    EXPECT_EQ(dmusic_hooks::playingMusic(), "bgm10.mid");

    // False here means "already loaded", not a failure; the piece goes on.
    EXPECT_FALSE(sound.loadMusic("bgm10.mid"));
    sound.playMusic();
    ASSERT_EQ(musicStarts().size(), 2u);
    // playMusic still issues its call, which is recorded, but the running piece is not started
    // afresh.
    EXPECT_FALSE(musicStarts()[1].startedNow);
    EXPECT_EQ(dmusic_hooks::playingMusic(), "bgm10.mid");
}

TEST_F(DirectMusicTest, NewMusicStopsTheOldAndStarts) {
    start();
    ASSERT_TRUE(sound.loadMusic("bgm10.mid"));
    sound.playMusic();
    ASSERT_TRUE(sound.loadMusic("bgm11.mid"));
    // The old piece stops in loadMusic already, before playMusic is called for the new one.
    EXPECT_EQ(dmusic_hooks::playingMusic(), "");
    sound.playMusic();
    EXPECT_EQ(dmusic_hooks::playingMusic(), "bgm11.mid");
    EXPECT_EQ(sound.loadedMusicName(), "bgm11.mid");
}

TEST_F(DirectMusicTest, NameWithoutDotIsRefusedAndChangesNothing) {
    start();
    ASSERT_TRUE(sound.loadMusic("bgm10.mid"));
    sound.playMusic();
    // The name is turned down before the current piece is touched, unlike a name whose file fails
    // to load, which costs the old music too.
    EXPECT_FALSE(sound.loadMusic("bgm10"));
    EXPECT_EQ(sound.loadedMusicName(), "bgm10.mid");
    EXPECT_EQ(dmusic_hooks::playingMusic(), "bgm10.mid");
}

TEST_F(DirectMusicTest, NamesDifferingInCaseAreDifferentMusic) {
    start();
    ASSERT_TRUE(sound.loadMusic("bgm10.mid"));
    // Names are compared byte for byte, so this counts as new music. The folder holds only
    // bgm10.mid, so finding the file has to work regardless of case.
    EXPECT_TRUE(sound.loadMusic("BGM10.mid"));
    EXPECT_EQ(sound.loadedMusicName(), "BGM10.mid");
}

TEST_F(DirectMusicTest, StandardMidiParameterOnlyForLowerCaseMid) {
    start();
    // A scripted failure that is still pending afterwards shows that the call was not made.
    platform_hooks::failCall("IDirectMusicSegment8::SetParam", E_FAIL, 1);
    ASSERT_TRUE(sound.loadMusic("bgm12.MID"));
    // True means the scripted failure was still waiting, so loading "bgm12.MID" never called
    // SetParam. Asking also uses the failure up, which leaves the second half a fresh start.
    EXPECT_TRUE(platform_hooks::shouldFail("IDirectMusicSegment8::SetParam", nullptr));

    platform_hooks::failCall("IDirectMusicSegment8::SetParam", E_FAIL, 1);
    // This load runs into the failure and still succeeds: a refused parameter does not cost the
    // music.
    ASSERT_TRUE(sound.loadMusic("bgm10.mid"));
    EXPECT_FALSE(platform_hooks::shouldFail("IDirectMusicSegment8::SetParam", nullptr));
}

TEST_F(DirectMusicTest, AfterUnloadTheSameMusicLoadsAndStartsAgain) {
    start();
    ASSERT_TRUE(sound.loadMusic("bgm10.mid"));
    sound.playMusic();
    sound.unloadMusic();
    EXPECT_EQ(sound.loadedMusicName(), "");
    EXPECT_EQ(dmusic_hooks::playingMusic(), "");
    ASSERT_TRUE(sound.loadMusic("bgm10.mid"));
    sound.playMusic();
    ASSERT_EQ(musicStarts().size(), 2u);
    // Without the unload, the load would have returned false and this start would have continued
    // the old piece.
    EXPECT_TRUE(musicStarts()[1].startedNow);
}

TEST_F(DirectMusicTest, FailedLoadLeavesNoMusicAndPlayDoesNothing) {
    std::vector<std::uint8_t> damaged = sound_files::midi();
    // The MIDI header chunk takes 14 bytes and the track's tag 4, so byte 18 is the highest byte
    // of the big-endian track length.
    damaged[18] = 0x7F;  // the track's length now runs past the end of the file
    folder.put("bgm05.mid", damaged);
    start();
    ASSERT_TRUE(sound.loadMusic("bgm10.mid"));
    sound.playMusic();
    // bgm04.mid was never written and bgm05.mid is damaged; both must end in the same state, with
    // the old piece stopped and its name forgotten.
    for (const char* name : {"bgm04.mid", "bgm05.mid"}) {
        EXPECT_FALSE(sound.loadMusic(name)) << name;
        EXPECT_EQ(sound.loadedMusicName(), "");
        EXPECT_EQ(dmusic_hooks::playingMusic(), "");
        sound.playMusic();
        // Still the one start of bgm10.mid from before the loop; playing without music records
        // nothing.
        EXPECT_EQ(musicStarts().size(), 1u);
    }
    // The piece that played before is no longer "the loaded one".
    EXPECT_TRUE(sound.loadMusic("bgm10.mid"));
}

TEST_F(DirectMusicTest, WithoutAnAudioOutputTheGamePlaysOnSilently) {
    dmusic_hooks::setAudioOutputMissing(true);
    start();
    EXPECT_FALSE(dmusic_hooks::audioOutputOpen());
    EXPECT_TRUE(sound.hasSound(110));
    sound.playSound(110);
    // Starts are recorded although no output is open, so game logic built on them sees no
    // difference.
    EXPECT_EQ(effectStarts().size(), 1u);
    EXPECT_TRUE(sound.loadMusic("bgm10.mid"));
    sound.playMusic();
    EXPECT_EQ(dmusic_hooks::playingMusic(), "bgm10.mid");
    EXPECT_TRUE(win32_hooks::messageBoxes().empty());
}

TEST_F(DirectMusicTest, WithoutASoundfontMusicIsSilentButKeepsItsName) {
    dmusic_hooks::setSoundFont((folder.base / "missing.sf2").string());
    start();
    ASSERT_TRUE(sound.loadMusic("bgm10.mid"));
    sound.playMusic();
    EXPECT_EQ(dmusic_hooks::playingMusic(), "bgm10.mid");
    // The silent piece still counts as loaded, so the same name is not loaded a second time.
    EXPECT_FALSE(sound.loadMusic("bgm10.mid"));
}

TEST(DirectMusicFolderTest, MissingSoundFolderStartsAndStaysSilent) {
    TempFolder folder;
    // Declared after folder and therefore destroyed first, so that the working directory is left
    // before the folder goes.
    WorkingDirectory inFolder(folder.root());
    win32_hooks::clearMessageBoxes();
    {
        DirectMusic sound;
        // init does not need the folder to exist; its absence shows only in the results of the
        // loads that follow.
        EXPECT_TRUE(sound.init(nullptr, "\\sound"));
        EXPECT_FALSE(sound.loadAllSounds());
        EXPECT_FALSE(sound.loadMusic("bgm10.mid"));
        sound.playMusic();
        sound.playSound(0);
    }
    EXPECT_TRUE(win32_hooks::messageBoxes().empty());
}

// A working directory of exactly `length` bytes, made one component at a time so that it may
// pass the host's limit; the folder it started from comes back at the end.
class DeepWorkingDirectory {
  public:
    // Each step passes mkdir and chdir a relative name of at most 200 bytes, so no single call
    // sees the long path. For a length of 254, the base has 20 bytes, a component of 200 with its
    // slash makes 221, and one of 32 makes 254.
    explicit DeepWorkingDirectory(std::size_t length) : previous(fs::current_path()) {
        char pattern[] = "/tmp/zur_long_XXXXXX";
        base = mkdtemp(pattern);
        std::size_t reached = base.size();
        bool entered = chdir(base.c_str()) == 0;
        while (entered && reached < length) {
            // The 1 is for the slash before the component. The loop condition keeps length above
            // reached, so this cannot wrap below zero.
            std::size_t room = length - reached - 1;
            // Never leave a single byte, which no component can fill.
            std::size_t size = room <= 200 ? room : std::min<std::size_t>(200, room - 2);
            std::string component(size, 'd');
            entered = mkdir(component.c_str(), 0755) == 0 && chdir(component.c_str()) == 0;
            reached += 1 + size;
        }
        // False as soon as one step failed; the directory is then shorter than asked, so tests
        // must check this first.
        made = entered;
    }
    ~DeepWorkingDirectory() {
        // Leaves the deep folder before removing it.
        fs::current_path(previous);
        std::system(("rm -rf '" + base + "'").c_str());
    }
    DeepWorkingDirectory(const DeepWorkingDirectory&) = delete;
    DeepWorkingDirectory& operator=(const DeepWorkingDirectory&) = delete;

    bool made = false;

  private:
    std::string base;
    fs::path previous;
};

struct FolderLength {
    std::size_t directory;  // bytes of the working directory, before "\sound"
    bool starts;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of FolderLength.
void PrintTo(const FolderLength& length, std::ostream* out) {
    *out << length.directory << " bytes";
}

class SoundFolderLength : public ::testing::TestWithParam<FolderLength> {};

TEST_P(SoundFolderLength, StartsWhileTheFolderFitsTheHostLimit) {
    DeepWorkingDirectory deep(GetParam().directory);
    ASSERT_TRUE(deep.made);
    win32_hooks::clearMessageBoxes();
    std::string folderPath;
    bool started = false;
    {
        DirectMusic sound;
        started = sound.init(nullptr, "\\sound");
        // Copied out while the service lives; the checks run after its destruction, so a message
        // box from the destructor would be noticed too.
        folderPath = sound.soundFolderPath();
    }
    EXPECT_EQ(started, GetParam().starts);
    const auto& boxes = win32_hooks::messageBoxes();
    if (GetParam().starts) {
        EXPECT_TRUE(boxes.empty());
        // "\sound" adds 6 bytes: 254 gives 260, and 4089 gives 4095, which with the terminator
        // just fills 4096.
        EXPECT_EQ(folderPath.size(), GetParam().directory + std::string("\\sound").size());
    } else {
        ASSERT_EQ(boxes.size(), 1u);
        // Both failing lengths show this message, although at 4090 it is only the added "\sound"
        // that no longer fits.
        EXPECT_EQ(boxes[0].textUtf8, "カレントディレクトリの取得が出来ませんでした");
        EXPECT_EQ(boxes[0].captionUtf8, "DirectMusic");
    }
}

// 260 bytes and more are long paths, not errors; the folder plus "\sound" must leave room for
// the terminator within 4096 bytes; a working directory beyond that cannot even be read.
INSTANTIATE_TEST_SUITE_P(Lengths, SoundFolderLength,
                         ::testing::Values(FolderLength{254, true}, FolderLength{320, true},
                                           FolderLength{4089, true}, FolderLength{4090, false},
                                           FolderLength{4300, false}),
                         [](const ::testing::TestParamInfo<FolderLength>& info) {
                             return "Directory" + std::to_string(info.param.directory);
                         });

// The parameter pairs the call that is made to fail with the message text it must produce.
class DirectMusicInitFailureTest
    : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(DirectMusicInitFailureTest, EachFailureShowsItsMessage) {
    SoundFolder folder;
    platform_hooks::clearFailures();
    win32_hooks::clearMessageBoxes();
    platform_hooks::failCall(GetParam().first, E_FAIL, 1);
    {
        DirectMusic sound;
        // The object is left partly started, and its destructor at the closing brace has to cope
        // with that.
        EXPECT_FALSE(sound.init(nullptr, "\\sound"));
    }
    platform_hooks::clearFailures();
    const auto& boxes = win32_hooks::messageBoxes();
    // One box only: a failed step ends the start, and no later step reports a failure of its own.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].textUtf8, GetParam().second);
    EXPECT_EQ(boxes[0].captionUtf8, "DirectMusic");
    // The mask keeps the icon bits of the type and drops the button bits below them.
    EXPECT_EQ(boxes[0].type & 0xF0u, MB_ICONWARNING);
    // init was given no window, so the box has no owner.
    EXPECT_FALSE(boxes[0].hadOwner);
}

// Object creation is scripted per class, named in the parentheses, so the loader can fail after
// the performance was created.
INSTANTIATE_TEST_SUITE_P(
    Calls, DirectMusicInitFailureTest,
    ::testing::Values(std::make_pair("CoCreateInstance(DirectMusicPerformance)",
                                     "パフォーマンスの作成が出来ませんでした"),
                      std::make_pair("IDirectMusicPerformance8::InitAudio",
                                     "パフォーマンスの初期化が出来ませんでした"),
                      std::make_pair("CoCreateInstance(DirectMusicLoader)",
                                     "ローダーの作成が出来ませんでした"),
                      std::make_pair("IDirectMusicLoader8::SetSearchDirectory",
                                     "カレントディレクトリの設定が出来ませんでした")));

TEST(DirectMusicPathTest, MissingAudioPathsLeaveEffectsSilentWithoutCrash) {
    SoundFolder folder;
    folder.put("se001.wav", sound_files::wave());
    // Uses -1 where other tests use 1, because the start creates several paths and none of them
    // may succeed.
    platform_hooks::failCall("IDirectMusicPerformance8::CreateStandardAudioPath", E_FAIL, -1);
    DirectMusic sound;
    // Missing paths are not a failure of the start, unlike the four calls of the test above.
    ASSERT_TRUE(sound.init(nullptr, "\\sound"));
    platform_hooks::clearFailures();
    sound.loadAllSounds();
    // 900 asks for the far path and the plain call below for the first one. The endFrame between
    // them keeps the once-a-frame rule from swallowing the second call. There is no expectation;
    // reaching the end is the test.
    sound.playSoundAtDistance(1, 900);
    sound.endFrame();
    sound.playSound(1);
}

}  // namespace
