// The scene controller's request rules over scenes that log their construction and destruction.
#include "shell/scene_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Scenes that write to shared globals let the tests check how a controller turns its one pending
// request into stack changes. A test files a request, applyRequest builds scenes through
// constructLogged, and each LoggedScene appends to events and may file a request of its own in the
// middle of that call. The expectations then compare the log and stackIds. Ids appear as plain
// numbers: 1 Boot, 2 Title, 3 Game, 4 Event, 5 CGMode. The globals outlive a test, so SetUp resets
// them.
std::vector<std::string> events;
// Not owned. The LoggedScene constructor dereferences it without a null check, so it must point at
// the controller in use before a scene is built.
SceneController* controllerUnderTest = nullptr;
// One value for each construction: the id on top of the stack at that moment, or -1 for an empty
// stack.
std::vector<std::int32_t> topSeenByConstructor;
// The scene whose constructor, or whose destructor, asks for a Push of the game; 0 for none.
std::int32_t askingWhenBuilt = 0;
std::int32_t askingWhenDeleted = 0;

class LoggedScene : public Scene {
  public:
    // Idle, 255, is the one id that hands the base class false; the message fetch test needs a
    // scene that differs from the game in this.
    explicit LoggedScene(std::int32_t id) : Scene(id != 255), id(id) {
        events.push_back("new " + std::to_string(id));
        const auto& stack = controllerUnderTest->entries();
        topSeenByConstructor.push_back(stack.empty() ? -1 : stack.back().id);
        if (id == askingWhenBuilt) {
            // Runs inside applyRequest. Whether the request survives depends on whether the
            // controller resets its pending request before or after this construction.
            controllerUnderTest->requestPush(SceneId::Game);
        }
    }
    ~LoggedScene() override {
        events.push_back("delete " + std::to_string(id));
        if (id == askingWhenDeleted) {
            controllerUnderTest->requestPush(SceneId::Game);
        }
    }
    void update() override { events.push_back("update " + std::to_string(id)); }
    std::int32_t id;
};

// Boot, Title, Game, Event, CGMode and Idle exist; every other number has no class.
Scene* constructLogged(std::int32_t id) {
    if ((id >= 1 && id <= 5) || id == 255) {
        return new LoggedScene(id);
    }
    return nullptr;
}

class SceneControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cleared here and not only at the end of a test: scenes left on the stack log their
        // deletion when the fixture's controller is destroyed, which is after TearDown.
        events.clear();
        topSeenByConstructor.clear();
        askingWhenBuilt = 0;
        askingWhenDeleted = 0;
        controllerUnderTest = &controller;
    }
    void TearDown() override {
        askingWhenBuilt = 0;
        // Must be 0 before the fixture goes away. The controller member deletes its remaining
        // scenes after TearDown, when controllerUnderTest is already null, and a matching
        // destructor would call through it.
        askingWhenDeleted = 0;
        controllerUnderTest = nullptr;
    }

    // The ids on the stack from the bottom, an unloaded entry written as its negative.
    std::vector<std::int32_t> stackIds() const {
        std::vector<std::int32_t> ids;
        for (const SceneEntry& entry : controller.entries()) {
            // A title entry whose scene was deleted but whose entry was kept shows as -2, a loaded
            // title as 2.
            ids.push_back(entry.scene != nullptr ? entry.id : -entry.id);
        }
        return ids;
    }
    // Leaves one loaded scene and an empty log, so that a test lists only what happens afterwards.
    // topSeenByConstructor keeps its value from this construction. A failed ASSERT leaves this
    // helper only, not the calling test.
    void start(SceneId id) {
        controller.requestPush(id);
        ASSERT_TRUE(controller.applyRequest());
        events.clear();
    }

    SceneController controller{constructLogged};
};

TEST_F(SceneControllerTest, StartsEmptyAndANoneRequestOnEmptyGivesFalse) {
    EXPECT_TRUE(controller.entries().empty());
    EXPECT_EQ(controller.pendingRequest(), SceneRequest::None);
    // The result tells whether entries remain, not whether a request was pending: with a scene on
    // the stack, applying None gives true.
    EXPECT_FALSE(controller.applyRequest());
}

TEST_F(SceneControllerTest, LaterRequestOfAFrameWins) {
    start(SceneId::Boot);
    controller.requestPush(SceneId::Game);
    controller.requestReplace(SceneId::Title);
    EXPECT_EQ(controller.pendingRequest(), SceneRequest::Replace);
    // Kind and number are both those of the later request; the push of 3 is gone, not queued.
    EXPECT_EQ(controller.pendingScene(), 2);
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(stackIds(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(controller.pendingRequest(), SceneRequest::None);
    EXPECT_EQ(controller.pendingScene(), 0);
}

TEST_F(SceneControllerTest, RequestMadeWhileTheRequestIsCarriedOutIsDropped) {
    start(SceneId::Boot);
    // The title's constructor asks for a Push of 3 while the Replace is being carried out; the
    // reset at the end of that Replace wipes it.
    askingWhenBuilt = static_cast<std::int32_t>(SceneId::Title);
    controller.requestReplace(SceneId::Title);
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(controller.pendingRequest(), SceneRequest::None);
    EXPECT_EQ(controller.pendingScene(), 0);

    controller.requestPush(SceneId::CGMode);
    ASSERT_TRUE(controller.applyRequest());
    // The same rule for a destructor: the Pop deletes scene 5, which asks for a Push of 3 on its
    // way out.
    askingWhenDeleted = static_cast<std::int32_t>(SceneId::CGMode);
    controller.requestPop();
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(controller.pendingRequest(), SceneRequest::None);
    // A request held back somewhere would be carried out now and give {2, 3}.
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(stackIds(), (std::vector<std::int32_t>{2}));
}

TEST_F(SceneControllerTest, RequestOfASceneLoadedAfterTheRequestIsKept) {
    // The event entry is loaded once the request is done with, so its own request stands.
    start(SceneId::Boot);
    askingWhenBuilt = static_cast<std::int32_t>(SceneId::Event);
    controller.requestReplace(SceneId::EventThenTitle);
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(stackIds(), (std::vector<std::int32_t>{-2, 4}));
    EXPECT_EQ(controller.pendingRequest(), SceneRequest::Push);
    EXPECT_EQ(controller.pendingScene(), 3);
}

TEST_F(SceneControllerTest, PopKeepsTheSceneNumberOfAnEarlierRequest) {
    start(SceneId::Boot);
    controller.requestPush(SceneId::Game);
    controller.requestPop();
    // requestPop changes the kind but leaves the number 3 of the push. The number has no effect on
    // a pop: Boot is removed and the stack ends empty.
    EXPECT_EQ(controller.pendingScene(), 3);
    EXPECT_FALSE(controller.applyRequest());
}

TEST_F(SceneControllerTest, PopOfTheOnlyEntryEmptiesTheStack) {
    start(SceneId::Boot);
    controller.requestPop();
    EXPECT_FALSE(controller.applyRequest());
    EXPECT_TRUE(controller.entries().empty());
    EXPECT_EQ(events, (std::vector<std::string>{"delete 1"}));
}

TEST_F(SceneControllerTest, ReplaceDestroysTheOldSceneBeforeConstructingTheNew) {
    start(SceneId::Boot);
    controller.requestReplace(SceneId::Title);
    ASSERT_TRUE(controller.applyRequest());
    // The order matters: the old scene is gone before the new one exists, so the two are never
    // alive together.
    EXPECT_EQ(events, (std::vector<std::string>{"delete 1", "new 2"}));
}

TEST_F(SceneControllerTest, PushKeepsTheSceneBelowAlive) {
    start(SceneId::Game);
    Scene* game = controller.entries().back().scene;
    controller.requestPush(SceneId::Event);
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(stackIds(), (std::vector<std::int32_t>{3, 4}));
    EXPECT_EQ(controller.entries().front().scene, game);
    controller.update();
    // No "delete 3" here, so the game stayed loaded under the event, and update reached the top
    // scene alone.
    EXPECT_EQ(events, (std::vector<std::string>{"new 4", "update 4"}));
    controller.requestPop();
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(controller.entries().back().scene, game);
}

TEST_F(SceneControllerTest, PushKeepThenPopRebuildsTheTitleFromItsEntry) {
    start(SceneId::Title);
    controller.requestPushKeep(SceneId::CGMode);
    ASSERT_TRUE(controller.applyRequest());
    // Unlike a plain push, this one deletes the scene below and keeps its entry, from which the
    // pop builds a new title.
    EXPECT_EQ(stackIds(), (std::vector<std::int32_t>{-2, 5}));
    controller.requestPop();
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(stackIds(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(events, (std::vector<std::string>{"delete 2", "new 5", "delete 5", "new 2"}));
}

TEST_F(SceneControllerTest, ReturnFromTheGameRebuildsTheTitleAndOneMorePopEnds) {
    start(SceneId::Title);
    controller.requestPushKeep(SceneId::Game);
    ASSERT_TRUE(controller.applyRequest());
    controller.requestPop();
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(stackIds(), (std::vector<std::int32_t>{2}));
    controller.requestPop();
    EXPECT_FALSE(controller.applyRequest());
}

TEST_F(SceneControllerTest, RebuiltSceneGetsTheSameKindOfMessageFetch) {
    start(SceneId::Idle);
    MessageFetchFunction blocking = controller.messageFetcher();
    controller.requestPushKeep(SceneId::Game);
    ASSERT_TRUE(controller.applyRequest());
    // The fetch function follows the scene on top: the game's differs from Idle's, and rebuilding
    // Idle after the pop brings the first one back.
    EXPECT_NE(controller.messageFetcher(), blocking);
    controller.requestPop();
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(controller.messageFetcher(), blocking);
    EXPECT_EQ(blocking, messageFetchers[0]);
}

TEST_F(SceneControllerTest, QuitDeletesFromTheTopDownAndASecondQuitDoesNothing) {
    start(SceneId::Title);
    controller.requestPushKeep(SceneId::Game);
    controller.applyRequest();
    controller.requestPush(SceneId::Event);
    controller.applyRequest();
    events.clear();
    controller.requestQuit();
    EXPECT_FALSE(controller.applyRequest());
    // The stack was {-2, 3, 4}. The title's entry has no scene, so no "delete 2" is logged.
    EXPECT_EQ(events, (std::vector<std::string>{"delete 4", "delete 3"}));
    controller.requestQuit();
    EXPECT_FALSE(controller.applyRequest());
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(SceneControllerTest, EventThenTitleLoadsTheEventOverAnUnloadedTitle) {
    start(SceneId::Game);
    controller.requestReplace(SceneId::EventThenTitle);
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(stackIds(), (std::vector<std::int32_t>{-2, 4}));
    controller.requestPop();
    ASSERT_TRUE(controller.applyRequest());
    EXPECT_EQ(stackIds(), (std::vector<std::int32_t>{2}));
}

TEST_F(SceneControllerTest, ConstructorSeesTheEntryBelowAsTheTop) {
    start(SceneId::Title);
    // Drops the -1 that the first title recorded when start built it on an empty stack.
    topSeenByConstructor.clear();
    controller.requestPushKeep(SceneId::Game);
    controller.applyRequest();
    controller.requestPop();
    controller.applyRequest();
    // The game is built over the unloaded title; the rebuilt title sees an empty stack.
    EXPECT_EQ(topSeenByConstructor, (std::vector<std::int32_t>{2, -1}));
}

TEST_F(SceneControllerTest, PushOfAnUnknownNumberLeavesTheStackAsItWas) {
    start(SceneId::Title);
    controller.requestPush(static_cast<SceneId>(77));
    ASSERT_TRUE(controller.applyRequest());
    // constructLogged gives null for 77, so no entry is added. The title is neither deleted nor
    // rebuilt, and the result is true because it is still there.
    EXPECT_EQ(stackIds(), (std::vector<std::int32_t>{2}));
    EXPECT_TRUE(events.empty());
}

TEST_F(SceneControllerTest, ReplaceByAnUnknownNumberShortensTheStackAndRebuildsBelow) {
    start(SceneId::Title);
    controller.requestPushKeep(SceneId::Game);
    controller.applyRequest();
    controller.requestReplace(static_cast<SceneId>(77));
    ASSERT_TRUE(controller.applyRequest());
    // The game goes first, nothing takes its place, and the unloaded title that is now on top gets
    // rebuilt: {-2, 3} becomes {2}.
    EXPECT_EQ(stackIds(), (std::vector<std::int32_t>{2}));
}

TEST_F(SceneControllerTest, EntryWithoutASceneClassIsDroppedInsteadOfLeftUnloadedOnTop) {
    // As in a build that has no scene class for a number yet.
    SceneController partial(
        [](std::int32_t id) -> Scene* { return id == 1 ? new LoggedScene(id) : nullptr; });
    controllerUnderTest = &partial;
    partial.requestPush(SceneId::Boot);
    ASSERT_TRUE(partial.applyRequest());
    partial.requestReplace(SceneId::Title);
    // Boot is already deleted when the title turns out to have no class, so the stack is empty and
    // the result false.
    EXPECT_FALSE(partial.applyRequest());
    partial.requestPush(SceneId::Boot);
    ASSERT_TRUE(partial.applyRequest());
    partial.requestReplace(SceneId::EventThenTitle);
    // Two entries are at stake here, the event and the title under it. Neither can be built, and
    // both must go.
    EXPECT_FALSE(partial.applyRequest());
    EXPECT_TRUE(partial.entries().empty());
    // partial dies at the end of this test, so the pointer goes back to the fixture's controller
    // first.
    controllerUnderTest = &controller;
}

TEST_F(SceneControllerTest, DestructorDeletesTheRemainingScenes) {
    {
        SceneController owner(constructLogged);
        controllerUnderTest = &owner;
        owner.requestPush(SceneId::Title);
        owner.applyRequest();
        owner.requestPush(SceneId::Game);
        owner.applyRequest();
        // Plain pushes left both scenes loaded; from here the log holds only what the destructor
        // of owner does at the closing brace.
        events.clear();
    }
    controllerUnderTest = &controller;
    EXPECT_EQ(events, (std::vector<std::string>{"delete 3", "delete 2"}));
}

}  // namespace
