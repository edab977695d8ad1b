// The handler chain: insertion order, first non-zero answer wins, removal of every occurrence.
#include "shell/message_handler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks which handlers MessageHandlerList asks, and in what order. Each test registers
// ScriptedHandler objects that append their number to a shared log and return a fixed answer, then
// dispatches a message and compares the log with the expected sequence. The list is given plain
// pointers to handlers on the test's stack, so they are declared before the list and outlive it.
class ScriptedHandler : public MessageHandler {
  public:
    ScriptedHandler(LRESULT answer, std::vector<int>* log, int name)
        : answer(answer), log(log), name(name) {}
    LRESULT handleMessage(HWND, UINT message, WPARAM wParam, LPARAM lParam) override {
        log->push_back(name);
        lastMessage = message;
        lastWParam = wParam;
        lastLParam = lParam;
        return answer;
    }
    LRESULT answer;
    std::vector<int>* log;
    int name;
    UINT lastMessage = 0;
    WPARAM lastWParam = 0;
    LPARAM lastLParam = 0;
};

TEST(MessageHandlerListTest, EmptyListAnswersZero) {
    MessageHandlerList list;
    EXPECT_EQ(list.dispatch(nullptr, WM_KEYDOWN, VK_ESCAPE, 0), 0);
}

TEST(MessageHandlerListTest, FirstNonZeroAnswerWinsAndHidesTheMessageFromLaterHandlers) {
    std::vector<int> log;
    ScriptedHandler application(0, &log, 1);
    ScriptedHandler game(1, &log, 2);
    ScriptedHandler dialog(1, &log, 3);
    MessageHandlerList list;
    list.add(&application);
    list.add(&game);
    list.add(&dialog);
    EXPECT_EQ(list.dispatch(nullptr, WM_KEYDOWN, VK_ESCAPE, 42), 1);
    // The 3 is missing because game answered 1, which ends the walk before dialog is asked.
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
    EXPECT_EQ(application.lastMessage, WM_KEYDOWN);
    EXPECT_EQ(application.lastWParam, VK_ESCAPE);
    EXPECT_EQ(application.lastLParam, 42);
}

TEST(MessageHandlerListTest, EveryHandlerSeesAMessageNobodyTakes) {
    std::vector<int> log;
    ScriptedHandler first(0, &log, 1);
    ScriptedHandler second(0, &log, 2);
    MessageHandlerList list;
    list.add(&first);
    list.add(&second);
    EXPECT_EQ(list.dispatch(nullptr, WM_USER, 0, 0), 0);
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST(MessageHandlerListTest, RemovedHandlerNoLongerSeesMessagesAndRemovingTwiceIsHarmless) {
    std::vector<int> log;
    ScriptedHandler first(0, &log, 1);
    ScriptedHandler second(0, &log, 2);
    ScriptedHandler absent(0, &log, 9);
    MessageHandlerList list;
    list.add(&first);
    list.add(&second);
    // A second entry for the same handler: a single remove must take out both, so the size falls
    // from 3 to 1 and the two removes after it find nothing to do.
    list.add(&first);
    EXPECT_EQ(list.size(), 3u);
    list.remove(&first);
    list.remove(&first);
    list.remove(&absent);
    EXPECT_EQ(list.size(), 1u);
    list.dispatch(nullptr, WM_USER, 0, 0);
    EXPECT_EQ(log, (std::vector<int>{2}));
}

TEST(MessageHandlerListTest, HandlerAddedTwiceIsAskedTwice) {
    std::vector<int> log;
    ScriptedHandler handler(0, &log, 1);
    MessageHandlerList list;
    list.add(&handler);
    list.add(&handler);
    list.dispatch(nullptr, WM_USER, 0, 0);
    // One dispatch gives two log entries, since the list keeps duplicates and an answer of 0 lets
    // the walk go on to the second one.
    EXPECT_EQ(log, (std::vector<int>{1, 1}));
    list.clear();
    EXPECT_EQ(list.size(), 0u);
}

}  // namespace
