// The whole program over the demo game folder with one file damaged: it starts, goes through the
// title and the world selection into the first stage, plays a few seconds and quits. Whatever
// the damage, it ends on its own, normally or after a message box of its own, and the player's
// save file keeps what it held. Run under the sanitizers, this also catches any read outside the
// data and any undefined arithmetic on values a loader let through.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "file_damage.h"
#include "maths/fixed_vec.h"
#include "platform/dmusic/dmusic_test_hooks.h"
#include "platform/win32/win32_test_hooks.h"
#include "scenes/program_run.h"
#include "scenes/test_content.h"

namespace {

namespace fs = std::filesystem;
using damage::Bytes;
using damage::Field;
using scenes_test::ProgramRun;

// The file the run reads, and the stored file inside it when it is a package.
struct Target {
    const char* label;
    const char* file;
    const char* entry;  // nullptr: the file itself
    std::vector<Field> (*fields)(const Bytes&);
    std::size_t fieldCount;  // of the intact demo file
    bool isPng;
    bool isStageTiles = false;  // the tile image inside the stage file
    // Only runs over damaged music read the soundfont, which costs a third of a short run;
    // the others play the music silently.
    bool isMusic = false;
};

const Target kImagePackage{"ImagePackage", "ZUR.pack", nullptr, damage::packageFields, 4, false};
const Target kTitleImage{"TitleImage", "ZUR.pack", "SystemTitle_0.png", damage::pngFields, 4, true};
const Target kHeroImage{"HeroImage", "ZUR.pack", "hero_0.png", damage::pngFields, 4, true};
const Target kBackground{"Background", "ZUR.pack", "bg01_01.png", damage::pngFields, 4, true};
const Target kTextureTable{"TextureTable", "ZUR.TIP", nullptr, damage::textureTableFields, 5,
                           false};
const Target kStagePackage{"StagePackage", "ZUR.stg", nullptr, damage::packageFields, 4, false};
const Target kStage{"Stage", "ZUR.stg", "stage01_01.stage", damage::stageFields, 10, false};
const Target kStageTiles{"StageTiles", "ZUR.stg", "stage01_01.stage", damage::pngFields, 4,
                         true,         true};
const Target kTitleMusic{
    "TitleMusic", "sound/bgm10.mid", nullptr, damage::midiFields, 5, false, false, true};
const Target kStageMusic{
    "StageMusic", "sound/bgm01.mid", nullptr, damage::midiFields, 5, false, false, true};
const Target kMenuSound{"MenuSound", "sound/se000.wav", nullptr, damage::wavFields, 6, false};
const Target kSaveFile{"SaveFile", "savedata.dat", nullptr, damage::saveFields, 3, false};

const Target* const kTargets[] = {&kImagePackage, &kTitleImage,   &kHeroImage, &kBackground,
                                  &kTextureTable, &kStagePackage, &kStage,     &kStageTiles,
                                  &kTitleMusic,   &kStageMusic,   &kMenuSound, &kSaveFile};

struct DamageCase {
    std::string label;
    const Target* target;
    std::function<void(Bytes&)> apply;
};

void PrintTo(const DamageCase& damageCase, std::ostream* out) {
    *out << damageCase.label;
}

std::string caseName(const testing::TestParamInfo<DamageCase>& info) {
    return info.param.label;
}

std::vector<DamageCase> fileCases() {
    std::vector<DamageCase> cases;
    for (const Target* target : kTargets) {
        const std::string name = target->label;
        const bool png = target->isPng;
        for (const auto& [label, fraction] :
             {std::pair{"Empty", 0.0}, {"Header", 0.02}, {"Half", 0.5}, {"LastByte", 0.999}}) {
            const double keep = fraction;
            cases.push_back({name + "_Truncated" + label, target,
                             [keep](Bytes& b) { damage::truncate(b, keep); }});
        }
        for (const std::uint32_t seed : {1u, 2u}) {
            cases.push_back(
                {name + "_Flipped" + std::to_string(seed), target, [seed, png](Bytes& b) {
                     damage::flipBits(b, seed, 16);
                     if (png) {
                         damage::fixPngChecksums(b);
                     }
                 }});
        }
        for (std::size_t index = 0; index < target->fieldCount; ++index) {
            for (const auto& [label, value] :
                 {std::pair{"Huge", 0x7FFFFFFFu}, {"Negative", 0xFFFFFFFFu}, {"Zero", 0u}}) {
                const std::uint32_t hostile = value;
                const auto fields = target->fields;
                cases.push_back({name + "_Field" + std::to_string(index) + label, target,
                                 [index, hostile, fields, png](Bytes& b) {
                                     const std::vector<Field> found = fields(b);
                                     if (index >= found.size()) {
                                         ADD_FAILURE() << "the file has no field " << index;
                                         return;
                                     }
                                     const Field field = found[index];
                                     damage::setField(b, field, hostile >> (32 - 8 * field.width));
                                     if (png) {
                                         damage::fixPngChecksums(b);
                                     }
                                 }});
            }
        }
    }
    return cases;
}

std::vector<DamageCase> rectangleCases() {
    const auto everyRect = [](std::function<void(Bytes&, std::size_t)> change) {
        return [change](Bytes& b) {
            for (const std::size_t rect : damage::textureTableRects(b)) {
                change(b, rect);
            }
        };
    };
    const auto huge = [everyRect](float left, float top, float right, float bottom) {
        return everyRect([=](Bytes& b, std::size_t rect) {
            damage::setRect(b, rect, left, top, right, bottom);
        });
    };
    return {
        {"TextureTable_RectsHuge", &kTextureTable, huge(0, 0, 1e30f, 1e30f)},
        {"TextureTable_RectsHugeNegative", &kTextureTable, huge(-3e38f, -3e38f, 0, 0)},
        {"TextureTable_RectsSpanningAll", &kTextureTable, huge(-3e38f, -1e30f, 3e38f, 1e30f)},
        {"TextureTable_RectsFarAway", &kTextureTable, huge(1e30f, -3e38f, 1e30f, -3e38f)},
        {"TextureTable_RectsInverted", &kTextureTable, everyRect(damage::invertRect)},
    };
}

// Every placed object at one position: the far edges of what a whole-pixel coordinate in
// fixed point can hold, which the stage loader lets through.
std::vector<DamageCase> placementCases() {
    constexpr std::int32_t kFar = INT32_MAX / FixedVec::kOnePixel;
    const auto placeAll = [](std::int32_t x, std::int32_t y, bool heroOnly) {
        return [=](Bytes& b) {
            for (const std::size_t object : damage::stageObjects(b)) {
                damage::setField(b, {object + 4, 4}, static_cast<std::uint32_t>(x));
                damage::setField(b, {object + 8, 4}, static_cast<std::uint32_t>(y));
                if (heroOnly) {
                    break;
                }
            }
        };
    };
    return {
        {"Stage_HeroFarRightBelow", &kStage, placeAll(kFar, kFar, true)},
        {"Stage_HeroFarLeftAbove", &kStage, placeAll(-kFar - 1, -kFar - 1, true)},
        {"Stage_HeroFarRightAbove", &kStage, placeAll(kFar, -kFar - 1, true)},
        {"Stage_AllFarRightBelow", &kStage, placeAll(kFar, kFar, false)},
        {"Stage_AllFarLeftAbove", &kStage, placeAll(-kFar - 1, -kFar - 1, false)},
        {"Stage_AllAtHeroFarRight", &kStage, placeAll(kFar - 64, 200, false)},
    };
}

Bytes readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& file, const Bytes& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void applyDamage(const fs::path& folder, const DamageCase& damageCase) {
    const fs::path file = folder / damageCase.target->file;
    Bytes bytes = readBytes(file);
    if (damageCase.target->entry == nullptr) {
        damageCase.apply(bytes);
        writeBytes(file, bytes);
        return;
    }
    auto files = damage::unpack(bytes);
    const auto stored = std::find_if(files.begin(), files.end(), [&](const auto& f) {
        return f.name == damageCase.target->entry;
    });
    ASSERT_NE(stored, files.end()) << damageCase.target->entry;
    if (damageCase.target->isStageTiles) {
        damage::changeStageTileImage(stored->bytes, damageCase.apply);
    } else {
        damageCase.apply(stored->bytes);
    }
    writeBytes(file, test_package::packFile(files));
}

// Steps that give up quietly: a damaged folder may rightly keep the program from the title or
// the stage, and the script then just goes on to the quit.
void waitAtMost(ProgramRun& run, std::function<bool(ProgramRun&)> condition, int frames) {
    auto left = std::make_shared<int>(frames);
    run.then([condition, left](ProgramRun& r) { return condition(r) || --*left <= 0; });
}

void tapIf(ProgramRun& run, SceneId scene, Button button) {
    run.then([scene, button](ProgramRun& r) {
        scenes_test::holdOnly(r.top() == scene ? buttonMask(button) : 0);
        return true;
    });
    run.then([](ProgramRun&) {
        scenes_test::holdOnly(0);
        return true;
    });
}

// Runs right with attacks and jumps for the given frames, while the stage is on top.
void play(ProgramRun& run, int frames, bool& played) {
    auto frame = std::make_shared<int>(0);
    run.then([frame, frames, &played](ProgramRun& r) {
        if (r.top() != SceneId::Game) {
            scenes_test::holdOnly(0);
            return true;
        }
        played = true;
        const int f = (*frame)++;
        std::uint8_t mask = f % 90 < 70 ? buttonMask(Button::Right) : buttonMask(Button::Left);
        if (f % 12 < 2) {
            mask |= buttonMask(Button::Attack);
        }
        if (f % 50 < 8) {
            mask |= buttonMask(Button::Jump);
        }
        scenes_test::holdOnly(mask);
        return *frame >= frames;
    });
}

const std::vector<int> kSavedEvents = {0, 3};
const std::vector<int> kClearedWorlds = {0};

class DamagedFolder : public testing::TestWithParam<DamageCase> {
  protected:
    void SetUp() override {
        const fs::path game = ZUR_GAME_DIR;
        if (!fs::exists(game / "ZUR.pack") || !fs::exists(game / "sound")) {
            GTEST_SKIP() << "the demo content has not been generated into " << game;
        }
        scenes_test::copyGameContent(game, folder.root());
        scenes_test::writeSaveFile(folder.root(), kSavedEvents, kClearedWorlds);
        intactSave = scenes_test::readSaveFile(folder.root());
        win32_hooks::clearMessageBoxes();
        if (!GetParam().target->isMusic) {
            dmusic_hooks::setSoundFont((folder.root() / "none.sf2").string());
        }
    }
    void TearDown() override {
        win32_hooks::clearMessageBoxes();
        dmusic_hooks::setSoundFont("");
    }

    TempFolder folder{"zur-damaged"};
    std::vector<std::uint8_t> intactSave;
};

TEST_P(DamagedFolder, ProgramEndsOnItsOwnAndKeepsTheSave) {
    const DamageCase& damageCase = GetParam();
    applyDamage(folder.root(), damageCase);

    ProgramRun run(folder.root());
    bool played = false;
    waitAtMost(
        run, [](ProgramRun& r) { return r.top() == SceneId::Title; }, 600);
    run.waitFrames(2);
    tapIf(run, SceneId::Title, Button::Attack);  // opens the world selection
    run.waitFrames(1);
    tapIf(run, SceneId::Title, Button::Attack);  // world one
    // A stage that does not load says so and leaves at once.
    waitAtMost(
        run,
        [](ProgramRun& r) {
            return r.top() == SceneId::Game || !win32_hooks::messageBoxes().empty();
        },
        120);
    play(run, 90, played);
    run.escape().waitFrames(5);
    const int exitCode = run.run(3000);

    EXPECT_FALSE(run.timedOut());
    const auto& boxes = win32_hooks::messageBoxes();
    if (boxes.empty()) {
        EXPECT_EQ(exitCode, 0);
        // A damage the program does not complain about must not keep the player from playing.
        EXPECT_TRUE(played) << "no stage was played and no message said why";
    }
    const std::vector<std::uint8_t> save = scenes_test::readSaveFile(folder.root());
    ASSERT_EQ(save.size(), 328u);
    if (damageCase.target != &kSaveFile) {
        EXPECT_EQ(save, intactSave) << "the save file changed";
    }
}

std::vector<DamageCase> allCases() {
    // The folder as built, so that a script that no longer reaches the stage shows.
    std::vector<DamageCase> cases = {{"Intact", &kTextureTable, [](Bytes&) {}}};
    const std::vector<DamageCase> files = fileCases();
    cases.insert(cases.end(), files.begin(), files.end());
    for (const auto& more : {rectangleCases(), placementCases()}) {
        cases.insert(cases.end(), more.begin(), more.end());
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(OneFileDamaged, DamagedFolder, testing::ValuesIn(allCases()), caseName);

}  // namespace
