// The shipped program, copied into a folder whose path is far beyond 260 bytes and started from
// elsewhere: it makes that folder its working directory, starts, and ends on a quit request
// from outside with its save file written there.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string workingDirectoryOf(pid_t process) {
    char target[PATH_MAX];
    std::string link = "/proc/" + std::to_string(process) + "/cwd";
    ssize_t length = readlink(link.c_str(), target, sizeof(target) - 1);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LongFolderRun : public ::testing::Test {
  protected:
    void SetUp() override {
        game = ZUR_GAME_DIR;
        if (!fs::exists(game / "ZUR") || !fs::exists(game / "ZUR.pack")) {
            GTEST_SKIP() << "the program and its content have not been built into " << game;
        }
        ASSERT_FALSE(temp.root().empty());
        base = fs::canonical(temp.root());
        folder = base;
        for (char letter : {'a', 'b', 'c'}) {
            folder /= std::string(110, letter);
        }
        fs::create_directories(folder);
        ASSERT_GT(folder.string().size(), 300u);
        // A copy, not a link: the program finds its folder through its own file's path.
        fs::copy_file(game / "ZUR", folder / "ZUR");
        for (const char* content : {"ZUR.pack", "ZUR.stg", "ZUR.TIP", "sound"}) {
            if (fs::exists(game / content)) {
                fs::create_symlink(game / content, folder / content);
            }
        }
    }
    TempFolder temp{"zur-long"};
    fs::path game;
    fs::path base;
    fs::path folder;
};

TEST_F(LongFolderRun, ProgramStartsInItsFolderAndSavesThere) {
    const std::string errors = (base / "stderr.txt").string();
    const std::string program = (folder / "ZUR").string();
    const std::string top = base.string();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Started from the top folder, so that only the program's own path leads it to its folder.
        int log = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (log < 0 || dup2(log, STDERR_FILENO) < 0 || chdir(top.c_str()) != 0) {
            _exit(120);
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(121);
    }

    // The program's folder becomes its working directory early in the start, once its window
    // (and with it the handling of quit signals) exists.
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    int status = 0;
    bool ended = false;
    bool entered = false;
    while (!ended && !entered && Clock::now() < deadline) {
        ended = waitpid(child, &status, WNOHANG) == child;
        entered = !ended && workingDirectoryOf(child) == folder.string();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (!ended) {
        kill(child, entered ? SIGTERM : SIGKILL);
        while (!ended && Clock::now() < deadline + std::chrono::seconds(30)) {
            ended = waitpid(child, &status, WNOHANG) == child;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        if (!ended) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
    }
    const std::string printed = contentsOf(errors);
    EXPECT_TRUE(entered) << "the program did not enter its folder; it printed:\n" << printed;
    ASSERT_TRUE(WIFEXITED(status)) << printed;
    EXPECT_EQ(WEXITSTATUS(status), 0) << printed;
    EXPECT_EQ(printed.find("初期化に失敗しました"), std::string::npos) << printed;
    EXPECT_EQ(fs::exists(folder / "savedata.dat") ? fs::file_size(folder / "savedata.dat") : 0u,
              328u);
    EXPECT_FALSE(fs::exists(base / "savedata.dat"));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "savedata.dat"));
}

}  // namespace
