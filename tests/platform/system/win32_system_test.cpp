// The module path, the working directory, UTF-16 conversion and the clocks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/common/test_hooks.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_test_hooks.h"
#include "support/temp_folder.h"

namespace {

// Checks the module path, the working directory, text conversion and the clocks against values
// from the host or worked out by hand. Much of this state belongs to the whole process, so tests
// that change the folder, the module name, the failure script or the clock put it back as their
// last step.
std::string hostCwd() {
    char buffer[PATH_MAX];
    return getcwd(buffer, sizeof(buffer)) != nullptr ? buffer : "";
}

TEST(ModulePathTest, ProgramPathUsesBackslashesAndEndsInTheProgramName) {
    win32_hooks::setModuleFileName("");
    char path[MAX_PATH] = {};
    DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(length, std::strlen(path));
    EXPECT_EQ(path[0], '\\');
    EXPECT_EQ(std::strchr(path, '/'), nullptr);
    EXPECT_NE(std::string(path).find("platform_win32_tests"), std::string::npos);
}

TEST(ModulePathTest, ShortBufferIsFilledAndTerminatedWithoutOverrun) {
    win32_hooks::setModuleFileName("\\games\\zur\\ZUR");
    char path[8];
    std::memset(path, '#', sizeof(path));
    // The size of 6 covers five characters and the terminator. A result equal to the size tells
    // the caller that the path was cut. The array is larger than the stated size, so path[6] would
    // reveal an overrun.
    EXPECT_EQ(GetModuleFileNameA(nullptr, path, 6), 6u);
    EXPECT_STREQ(path, "\\game");
    EXPECT_EQ(path[6], '#');
    win32_hooks::setModuleFileName("");
}

TEST(CurrentDirectoryTest, BackslashPathChangesTheFolderAndReadsBack) {
    std::string before = hostCwd();
    TempFolder scratch("zur-cwd");
    ASSERT_FALSE(scratch.root().empty());
    const std::string folder = scratch.root().string();
    std::string windows = folder;
    for (char& c : windows) {
        if (c == '/')
            c = '\\';
    }
    ASSERT_TRUE(SetCurrentDirectoryA(windows.c_str()));
    // getcwd returns a path with links resolved, so this comparison needs a scratch root without
    // links in it.
    EXPECT_EQ(hostCwd(), folder);

    char buffer[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(MAX_PATH, buffer);
    EXPECT_EQ(length, windows.size());
    EXPECT_EQ(std::string(buffer), windows);
    char tiny[4] = {'a', 'b', 'c', 'd'};
    // A buffer that is too small stays untouched and the result is the size needed with the
    // terminator. On success the terminator is not counted.
    EXPECT_EQ(GetCurrentDirectoryA(sizeof(tiny), tiny), windows.size() + 1);
    EXPECT_EQ(tiny[0], 'a');

    EXPECT_FALSE(SetCurrentDirectoryA("\\no\\such\\folder\\anywhere"));
    // Later tests would otherwise start in the scratch folder.
    ASSERT_EQ(chdir(before.c_str()), 0);
}

TEST(CurrentDirectoryTest, FailureCanBeScripted) {
    platform_hooks::failCall("GetCurrentDirectoryA", 0, 1);
    char buffer[MAX_PATH];
    EXPECT_EQ(GetCurrentDirectoryA(MAX_PATH, buffer), 0u);
    // Only one failure was scripted, so the same call works again.
    EXPECT_GT(GetCurrentDirectoryA(MAX_PATH, buffer), 0u);
    platform_hooks::clearFailures();
}

TEST(MultiByteToWideCharTest, ShiftJisBecomesUtf16WithTheTerminator) {
    std::string text = utf8ToSjis("\\sound\\効果");
    int needed = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
    // The result counts UTF-16 units, not bytes: seven for "\sound\", two for the kanji and one
    // for the terminator, which a length of -1 includes. The Shift-JIS text takes 12 bytes.
    ASSERT_EQ(needed, 10);
    WCHAR wide[16];
    ASSERT_EQ(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide, 16), 10);
    EXPECT_EQ(wide[0], u'\\');
    EXPECT_EQ(wide[7], u'効');
    EXPECT_EQ(wide[8], u'果');
    EXPECT_EQ(wide[9], u'\0');
    WCHAR small[4] = {u'x', u'x', u'x', u'x'};
    // Too little room gives 0 and no partial text.
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, small, 4), 0);
    EXPECT_EQ(small[0], u'x');
}

TEST(ClockTest, ManualClockMovesOnlyBySleepAndAdvance) {
    win32_hooks::useManualClock(1000);
    EXPECT_EQ(timeGetTime(), 1000u);
    // On the manual clock Sleep adds its argument: 1000 + 1 + 16 gives 1017. Exact comparisons
    // like these would not hold on the real clock.
    Sleep(1);
    EXPECT_EQ(timeGetTime(), 1001u);
    win32_hooks::advanceClock(16);
    EXPECT_EQ(timeGetTime(), 1017u);
    win32_hooks::useRealClock();
    EXPECT_FALSE(win32_hooks::manualClockInUse());
}

TEST(ClockTest, DeviceCapsAllowOneMillisecond) {
    TIMECAPS caps{};
    ASSERT_EQ(timeGetDevCaps(&caps, sizeof(caps)), TIMERR_NOERROR);
    EXPECT_EQ(caps.wPeriodMin, 1u);
    EXPECT_GE(caps.wPeriodMax, caps.wPeriodMin);
    // A size smaller than the structure is refused, and so is a period of 0, which lies below the
    // minimum of 1.
    EXPECT_EQ(timeGetDevCaps(&caps, 1), TIMERR_NOCANDO);
    EXPECT_EQ(timeBeginPeriod(0), TIMERR_NOCANDO);
}

}  // namespace
