// The whole program driven through the scene stack with scripted buttons: title, world
// selection, stage play with pause and game over, stage and world clears, the gallery, and
// stages that cannot be loaded.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/dmusic/dmusic_test_hooks.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32_test_hooks.h"
#include "program_run.h"
#include "scenes/cg_mode_scene.h"
#include "scenes/game_scene.h"
#include "scenes/stage_progression.h"
#include "scenes/title_scene.h"
#include "test_content.h"

namespace scenes_test {
namespace {

using Ids = std::vector<std::int32_t>;
// Raw scene numbers as stackIds() reports them, from the bottom of the stack to the top.
constexpr std::int32_t kTitle = 2;
constexpr std::int32_t kGame = 3;
constexpr std::int32_t kEvent = 4;
constexpr std::int32_t kGallery = 5;

// A covered title keeps its place on the stack while its scene object is gone, so the entry's id
// and its null pointer are both tested.
bool titleEntryUnloaded(ProgramRun& run) {
    const auto& entries = run.app().scenes.entries();
    return !entries.empty() && entries.front().id == kTitle && entries.front().scene == nullptr;
}

// Null when the top scene is of another type, for instance while a picture lies over the game.
// Call it after waiting for SceneId::Game, or test the result.
GameScene* game(ProgramRun& run) {
    return run.topScene<GameScene>();
}

// Title, world selection, then the world reached by going up from the first one is chosen.
void chooseWorld(ProgramRun& run, int upPresses = 0) {
    // The first Attack takes title item 0, where the cursor starts, and the last one confirms the
    // world. The waits between them let the menus come up before the next press.
    run.waitForTop(SceneId::Title).waitFrames(2).tap(Button::Attack).waitFrames(1);
    for (int i = 0; i < upPresses; ++i) {
        run.tap(Button::Up);
    }
    run.tap(Button::Attack);
}

// For worlds whose first stage loads. Tests of stages that fail to load use chooseWorld instead
// and wait for the message box.
void startWorld(ProgramRun& run, int upPresses = 0) {
    chooseWorld(run, upPresses);
    run.waitForTop(SceneId::Game);
}

// The recorded boxes stay until the next SetUp, so this remains true once a box has appeared.
bool boxShown(ProgramRun&) {
    return !win32_hooks::messageBoxes().empty();
}

// Each test fills its own temporary folder, builds a script on a local ProgramRun, runs it, and
// then looks at failedStep(), the save file and the message boxes. The folder is a fixture member
// and so outlives the ProgramRun, whose destructor restores the old working directory before the
// folder object is destroyed.
class SceneFlow : public testing::Test {
  protected:
    // The box record is shared by the whole process; boxes of an earlier test would upset the
    // exact counts checked below.
    void SetUp() override { win32_hooks::clearMessageBoxes(); }

    // Maps stage file names to their bytes. An empty map leaves the folder without a stage
    // package.
    void build(const std::map<std::string, std::string>& stages) {
        buildGameFolder(folder.root(), stages);
    }

    // Cleared as soon as the hero lands, which suits tests that want to run through stages. Tests
    // that need lasting play use keptStage() with keepStageRunning.
    static std::string emptyStage() { return stageFile(StageLayout{}); }

    TempFolder folder;
};

TEST_F(SceneFlow, BootsToTheTitleAndEscapeEndsTheProgram) {
    build({});
    ProgramRun run(folder.root());
    bool titleAfterFirstFrame = false;
    // The first step runs on the first counted frame, so this records whether the title is already
    // the only scene by then. It is checked after the run, through a local that outlives run().
    run.then([&](ProgramRun& r) {
           titleAfterFirstFrame = r.stackIds() == Ids{kTitle};
           return true;
       })
        .check([](ProgramRun& r) {
            TitleScene* title = r.topScene<TitleScene>();
            ASSERT_NE(title, nullptr);
            EXPECT_EQ(title->menuCursor(), 0);
            EXPECT_FALSE(title->isGalleryOpen());
        })
        .escape()
        .waitFrames(5);
    // The exit code is the wParam of the last message taken: the Escape key.
    EXPECT_EQ(run.run(), static_cast<int>(VK_ESCAPE));
    EXPECT_TRUE(titleAfterFirstFrame);
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    // Escape popped the only scene: the program ended before the script did.
    EXPECT_FALSE(run.scriptFinished());
    EXPECT_EQ(readSaveFile(folder.root()).size(), 328u);
}

TEST_F(SceneFlow, TitleCursorSkipsTheClosedGallery) {
    build({});
    ProgramRun run(folder.root());
    std::vector<int> seen;
    // Runs in the frame after the key is released, when the cursor has already moved.
    auto record = [&](ProgramRun& r) { seen.push_back(r.topScene<TitleScene>()->menuCursor()); };
    run.waitForTop(SceneId::Title).waitFrames(1);
    for (int i = 0; i < 3; ++i) {
        run.tap(Button::Down).check(record);
    }
    for (int i = 0; i < 3; ++i) {
        run.tap(Button::Up).check(record);
    }
    run.run();
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    // Item 1 is the gallery, closed without progress. Down goes from 0 over it to 2, then 3, then
    // wraps to 0; Up wraps to 3, then 2, then skips 1 again to reach 0.
    EXPECT_EQ(seen, (std::vector<int>{2, 3, 0, 3, 2, 0}));
}

TEST_F(SceneFlow, WorldOneLoadsItsFirstStageOverTheKeptTitleEntry) {
    build({{"stage01_01.stage", keptStage()}});
    ProgramRun run(folder.root());
    startWorld(run);
    // The keeper must be placed while the hero is still falling; once he lands with no enemy left,
    // the stage is cleared and these checks would meet another state.
    run.check(keepStageRunning).waitFrames(3).check([](ProgramRun& r) {
        EXPECT_EQ(r.stackIds(), (Ids{kTitle, kGame}));
        EXPECT_TRUE(titleEntryUnloaded(r));
        EXPECT_EQ(r.app().stageMap.getWidth(), 25);
        EXPECT_EQ(r.app().stageMap.getHeight(), 19);
        // World and stage count from zero, so 0 and 0 stand for "stage01_01.stage".
        EXPECT_EQ(currentWorld, 0);
        EXPECT_EQ(currentStage, 0);
        EXPECT_FALSE(game(r)->isPaused());
        EXPECT_GT(r.app().input.stageTimer(), 0);
    });
    run.run();
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    EXPECT_TRUE(win32_hooks::messageBoxes().empty());
}

TEST_F(SceneFlow, PauseButtonAndEscapeToggleThePauseAndStopTheTimer) {
    build({{"stage01_01.stage", keptStage()}});
    ProgramRun run(folder.root());
    // Written in one step and compared in later ones. The timer must be equal after twenty paused
    // frames and greater after five running ones.
    int timerAtPause = 0;
    startWorld(run);
    run.check(keepStageRunning)
        .waitFrames(10)
        .tap(Button::Pause)
        .check([&](ProgramRun& r) {
            ASSERT_TRUE(game(r)->isPaused());
            EXPECT_EQ(game(r)->menu().cursor, 0);
            EXPECT_EQ(game(r)->menu().gameOver, 0);
            timerAtPause = r.app().input.stageTimer();
        })
        .waitFrames(20)
        .check([&](ProgramRun& r) {
            EXPECT_EQ(r.app().input.stageTimer(), timerAtPause);
            // The dimming fill over the frozen world.
            const auto& fills = r.app().graphics.fillList(2);
            ASSERT_EQ(fills.size(), 1u);
            EXPECT_EQ(fills[0].vertices[0].diffuse, 0x70000000u);
        })
        .tap(Button::Pause)
        .waitFrames(5)
        .check([&](ProgramRun& r) {
            EXPECT_FALSE(game(r)->isPaused());
            EXPECT_GT(r.app().input.stageTimer(), timerAtPause);
        })
        .escape()
        .waitFrames(2)
        .check([](ProgramRun& r) {
            // The game scene takes Escape: no pop, a pause instead.
            EXPECT_EQ(r.top(), SceneId::Game);
            EXPECT_TRUE(game(r)->isPaused());
        })
        .escape()
        .waitFrames(2)
        .check([](ProgramRun& r) { EXPECT_FALSE(game(r)->isPaused()); });
    run.run();
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
}

// No keeper is needed, because the script pauses a few frames into the stage. The pause cursor
// starts at 0, two Downs reach 2, and a third stays there: this menu does not wrap as the title's
// does. Item 2 leads back to the title.
TEST_F(SceneFlow, ReturnToTitleFromThePauseMenuRebuildsTheTitle) {
    build({{"stage01_01.stage", emptyStage()}});
    ProgramRun run(folder.root());
    startWorld(run);
    run.waitFrames(5)
        .tap(Button::Pause)
        .tap(Button::Down)
        .tap(Button::Down)
        .check([](ProgramRun& r) { EXPECT_EQ(game(r)->menu().cursor, 2); })
        .tap(Button::Down)
        .check([](ProgramRun& r) { EXPECT_EQ(game(r)->menu().cursor, 2); })
        .tap(Button::Attack)
        .waitForTop(SceneId::Title)
        .check([](ProgramRun& r) {
            // The covered title entry had lost its scene, so a non-null scene here shows it was
            // built again. The stage map is emptied on the way, hence width 0.
            EXPECT_EQ(r.stackIds(), (Ids{kTitle}));
            ASSERT_NE(r.topScene<TitleScene>(), nullptr);
            EXPECT_EQ(r.app().stageMap.getWidth(), 0);
        });
    run.run();
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
}

// In the game over form of the menu the cursor starts at 1 and Up cannot reach 0, and the Pause
// button does not close it. Attack on item 1 loads the stage again.
TEST_F(SceneFlow, GameOverOffersRetryWhichReloadsTheStage) {
    // The spikes come from the layout; keptStage only lifts the hero, which leaves time to place
    // the keeper before he falls.
    build({{"stage01_01.stage", keptStage(spikeLayout())}});
    ProgramRun run(folder.root());
    startWorld(run);
    run.check(keepStageRunning)
        .waitUntil([](ProgramRun& r) { return game(r) != nullptr && game(r)->isPaused(); }, 6000)
        .check([](ProgramRun& r) {
            EXPECT_EQ(game(r)->menu().gameOver, 1);
            EXPECT_EQ(game(r)->menu().cursor, 1);
            EXPECT_LE(r.app().actors.heroHitPoints(), 0);
        })
        .tap(Button::Up)
        .check([](ProgramRun& r) { EXPECT_EQ(game(r)->menu().cursor, 1); })
        .tap(Button::Pause)
        .check([](ProgramRun& r) { EXPECT_TRUE(game(r)->isPaused()); })
        .tap(Button::Attack)
        .waitFrames(1)
        .check([](ProgramRun& r) {
            EXPECT_FALSE(game(r)->isPaused());
            // Positive hit points and a timer near zero tell a fresh load from merely closing the
            // menu, which would keep the old timer.
            EXPECT_GT(r.app().actors.heroHitPoints(), 0);
            EXPECT_LE(r.app().input.stageTimer(), 2);
        });
    run.run();
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
}

// The three empty stages clear themselves as the hero lands, so the script only waits. The first
// Attack comes too early for the picture to take it; after twenty more frames the second one
// closes it.
TEST_F(SceneFlow, ClearingTheThirdStageShowsPictureZeroOverTheGame) {
    build({{"stage01_01.stage", emptyStage()},
           {"stage01_02.stage", emptyStage()},
           {"stage01_03.stage", emptyStage()},
           {"stage01_04.stage", emptyStage()}});
    ProgramRun run(folder.root());
    startWorld(run);
    run.waitUntil([](ProgramRun& r) { return r.top() == SceneId::Event; }, 5000)
        .check([](ProgramRun& r) {
            // The picture lies over the running game instead of replacing it, since the world
            // still has a stage to play.
            EXPECT_EQ(r.stackIds(), (Ids{kTitle, kGame, kEvent}));
            // The fourth stage is already loaded under the picture.
            EXPECT_EQ(currentStage, 3);
            EXPECT_TRUE(eventQueue.empty());
        })
        .waitFrames(2)
        .check([](ProgramRun& r) {
            EXPECT_TRUE(r.app().graphics.picture().isLoaded());
            EXPECT_EQ(r.app().saveData.get(SaveSection::Events, 0), 1);
        })
        .tap(Button::Attack)
        .check([](ProgramRun& r) { EXPECT_EQ(r.top(), SceneId::Event); })  // before frame 16
        .waitFrames(20)
        .tap(Button::Attack)
        .waitForTop(SceneId::Game)
        .check([](ProgramRun& r) {
            EXPECT_EQ(r.stackIds(), (Ids{kTitle, kGame}));
            EXPECT_FALSE(game(r)->isPaused());
        });
    run.run(20000);
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    const auto save = readSaveFile(folder.root());
    ASSERT_EQ(save.size(), 328u);
    // Event flag n is byte n of the save and world flag w is byte 320 + w. Picture 0 has been
    // seen, but world one is not cleared after three stages.
    EXPECT_EQ(save[0], 1);
    EXPECT_EQ(save[320], 0);
}

// World five has two stages here. The first clear puts a picture over the game; the second ends
// the world, so the event scene takes the game's place and leads back to the title.
TEST_F(SceneFlow, ClearingTheLastWorldSetsItsFlagsAndReturnsToTheTitle) {
    build({{"stage05_01.stage", emptyStage()}, {"stage05_02.stage", emptyStage()}});
    // Sets only the flag of world four, which opens world five. It must be on disk before run()
    // starts the program.
    writeSaveFile(folder.root(), {}, {3});
    ProgramRun run(folder.root());
    startWorld(run, 1);  // up from world one wraps to world five, open by flag 3
    // Counted from zero, so 4 is world five.
    run.check([](ProgramRun&) { EXPECT_EQ(currentWorld, 4); })
        .waitUntil([](ProgramRun& r) { return r.top() == SceneId::Event; }, 5000)
        .check([](ProgramRun& r) {
            EXPECT_EQ(r.stackIds(), (Ids{kTitle, kGame, kEvent}));
        })
        .waitFrames(20)
        .tap(Button::Attack)
        .waitForTop(SceneId::Game)
        .waitUntil([](ProgramRun& r) { return r.top() == SceneId::Event; }, 5000)
        .check([](ProgramRun& r) {
            // The world is over: the game was replaced, the title entry waits below.
            EXPECT_EQ(r.stackIds(), (Ids{kTitle, kEvent}));
            EXPECT_EQ(r.app().saveData.get(SaveSection::WorldsCleared, 4), 1);
        })
        .waitFrames(20)
        .tap(Button::Attack)
        .waitForTop(SceneId::Title)
        .check([](ProgramRun& r) {
            EXPECT_EQ(r.stackIds(), (Ids{kTitle}));
            EXPECT_TRUE(r.topScene<TitleScene>()->isGalleryOpen());
        });
    run.run(20000);
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    const auto save = readSaveFile(folder.root());
    ASSERT_EQ(save.size(), 328u);
    EXPECT_EQ(save[320 + 4], 1);
    // The flag written before the run must survive the program's own saving, next to the new one
    // for world five.
    EXPECT_EQ(save[320 + 3], 1);
    // The pictures unlocked along this world, each at its own byte.
    for (int picture : {8, 9, 10, 11, 12}) {
        EXPECT_EQ(save[picture], 1) << picture;
    }
}

TEST_F(SceneFlow, GalleryOpensAnUnlockedPictureAndGoesBackToTheTitle) {
    build({});
    // Picture 0 seen and world one cleared: enough to open the gallery, so one Down now stops at
    // item 1 instead of skipping to 2.
    writeSaveFile(folder.root(), {0}, {0});
    ProgramRun run(folder.root());
    run.waitForTop(SceneId::Title)
        .waitFrames(1)
        .tap(Button::Down)
        .check([](ProgramRun& r) { EXPECT_EQ(r.topScene<TitleScene>()->menuCursor(), 1); })
        .tap(Button::Attack)
        .waitForTop(SceneId::CGMode)
        .check([](ProgramRun& r) {
            // The gallery lies over the title as the game does, and a picture opened from it adds
            // a third entry. Closing the picture returns to the gallery, where item 7 leads back
            // to the title.
            EXPECT_EQ(r.stackIds(), (Ids{kTitle, kGallery}));
            EXPECT_TRUE(titleEntryUnloaded(r));
        })
        .waitFrames(2)
        .tap(Button::Right)  // picture 1, not seen: nothing happens
        .tap(Button::Attack)
        .waitFrames(2)
        .check([](ProgramRun& r) { EXPECT_EQ(r.top(), SceneId::CGMode); })
        .tap(Button::Left)
        .tap(Button::Attack)
        .waitForTop(SceneId::Event)
        .check([](ProgramRun& r) {
            EXPECT_EQ(r.stackIds(), (Ids{kTitle, kGallery, kEvent}));
        })
        .waitFrames(20)
        .tap(Button::Attack)
        .waitForTop(SceneId::CGMode)
        .tap(Button::Down)
        .tap(Button::Down)
        .tap(Button::Right)
        .check([](ProgramRun& r) { EXPECT_EQ(r.topScene<CGModeScene>()->cursorItem(), 7); })
        .tap(Button::Attack)
        .waitForTop(SceneId::Title)
        .check([](ProgramRun& r) { EXPECT_EQ(r.stackIds(), (Ids{kTitle})); });
    run.run();
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
}

// The package is tried first and the "stage" folder second, and each failure shows its own box.
// The game then gives way to the title.
TEST_F(SceneFlow, MissingStageShowsTheFolderPathAndPopsBackToTheTitle) {
    build({});  // no "ZUR.stg" at all
    ProgramRun run(folder.root());
    chooseWorld(run);
    // Waiting for the box first matters: the title may still be on top right after the choice, and
    // the second wait would then end too early.
    run.waitUntil(boxShown).waitForTop(SceneId::Title).check([](ProgramRun& r) {
        EXPECT_EQ(r.stackIds(), (Ids{kTitle}));
    });
    run.run();
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    const auto& boxes = win32_hooks::messageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    // The first text says that the stage package could not be opened, the second that the stage
    // could not be loaded. The captions name what was tried.
    EXPECT_EQ(boxes[0].textUtf8, "stageパッケージが開けませんでした");
    EXPECT_EQ(boxes[0].captionUtf8, "ZUR.stg");
    EXPECT_EQ(boxes[1].textUtf8, "ステージが読み込めません");
    EXPECT_EQ(boxes[1].captionUtf8, "stage\\stage01_01.stage");
    EXPECT_TRUE(boxes[1].hadOwner);
}

// The package opens and holds the entry, so there is just one box, and its caption is the entry
// name without the folder, unlike for a missing stage.
TEST_F(SceneFlow, DamagedStageInThePackageIsNamedBare) {
    build({{"stage01_01.stage", "IMPC-not-a-stage"}});
    ProgramRun run(folder.root());
    chooseWorld(run);
    run.waitUntil(boxShown).waitForTop(SceneId::Title);
    run.run();
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    const auto& boxes = win32_hooks::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].captionUtf8, "stage01_01.stage");
}

// The package exists but has only the second stage, so the first must come from the "stage" folder
// without a message box.
TEST_F(SceneFlow, StageFromTheFolderWhenThePackageLacksIt) {
    build({{"stage01_02.stage", emptyStage()}});
    const std::string bytes = emptyStage();
    std::filesystem::create_directories(folder.root() / "stage");
    {
        // The inner block closes the stream, so the bytes are written out before the program reads
        // them. Binary mode keeps them unchanged.
        std::ofstream out(folder.root() / "stage" / "stage01_01.stage", std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ProgramRun run(folder.root());
    startWorld(run);
    run.waitFrames(3).check([](ProgramRun& r) {
        EXPECT_EQ(r.top(), SceneId::Game);
        // The width of the default layout shows that the stage from the folder was really loaded.
        EXPECT_EQ(r.app().stageMap.getWidth(), 25);
    });
    run.run();
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    EXPECT_TRUE(win32_hooks::messageBoxes().empty());
}

// The only stage clears itself and there is no second one. The world ends through the event scene,
// yet its cleared flag stays 0.
TEST_F(SceneFlow, NextStageMissingAfterAClearEndsTheWorldThroughTheEventScene) {
    build({{"stage01_01.stage", emptyStage()}});
    ProgramRun run(folder.root());
    startWorld(run);
    // whenTop checks in the very frame the event scene is seen. No button is pressed afterwards:
    // with nothing to show, the scene goes on to the title by itself.
    run.whenTop(SceneId::Event,
                [](ProgramRun& r) {
                    EXPECT_EQ(r.stackIds(), (Ids{kTitle, kEvent}));
                    EXPECT_EQ(r.app().saveData.get(SaveSection::WorldsCleared, 0), 0);
                })
        .waitForTop(SceneId::Title);
    run.run(20000);
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    const auto& boxes = win32_hooks::messageBoxes();
    // The package opened, so only the missing stage is reported, under the folder path that was
    // tried last.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].captionUtf8, "stage\\stage01_02.stage");
}

}  // namespace
}  // namespace scenes_test

namespace scenes_test {
namespace {

// Searches the starts recorded since the last clear. DirectMusic plays secondary segments over the
// primary one, so the test for secondary leaves out background music.
bool effectStarted(const char* file) {
    for (const auto& start : dmusic_hooks::segmentStarts()) {
        if (start.secondary && start.fileName == file) {
            return true;
        }
    }
    return false;
}

// Up from item 0 wraps to 3, the end item. The sound record is cleared after that move, so the
// sound found at the end belongs to the choice. Attack is held rather than tapped because the
// program ends on the press and a release step would not be reached.
TEST_F(SceneFlow, EndItemQuitsWithTheChoiceSound) {
    build({});
    ProgramRun run(folder.root());
    run.waitForTop(SceneId::Title)
        .waitFrames(1)
        .tap(Button::Up)
        .check([](ProgramRun& r) {
            EXPECT_EQ(r.topScene<TitleScene>()->menuCursor(), 3);
            dmusic_hooks::clearSegmentStarts();
        })
        .hold(Button::Attack)
        .waitFrames(5);
    run.run();
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
    // Quit emptied the stack in the frame of the press: the program ended before the script did.
    EXPECT_FALSE(run.scriptFinished());
    EXPECT_TRUE(effectStarted("se001.wav"));
}

// While the picture is on top, game() returns null, so the pause made by Escape can be checked
// only after Attack has closed the picture and the game is on top again.
TEST_F(SceneFlow, EscapeDuringAPictureOverTheGamePausesTheGame) {
    build({{"stage01_01.stage", emptyStage()},
           {"stage01_02.stage", emptyStage()},
           {"stage01_03.stage", emptyStage()},
           {"stage01_04.stage", keptStage()}});
    ProgramRun run(folder.root());
    startWorld(run);
    // Three stages are played before the picture appears, hence the longer limit. The fourth is
    // already loaded beneath it, so the keeper can be placed at once and holds that stage open.
    run.waitForTop(SceneId::Event, 5000)
        .check(keepStageRunning)
        .escape()
        .waitFrames(2)
        .check([](ProgramRun& r) {
            // The game scene under the picture still takes Escape.
            EXPECT_EQ(r.top(), SceneId::Event);
        })
        .waitFrames(20)
        .tap(Button::Attack)
        .waitForTop(SceneId::Game)
        .waitFrames(1)
        .check([](ProgramRun& r) { EXPECT_TRUE(game(r)->isPaused()); });
    run.run(20000);
    EXPECT_TRUE(run.failedStep().empty()) << run.failedStep();
}

}  // namespace
}  // namespace scenes_test
