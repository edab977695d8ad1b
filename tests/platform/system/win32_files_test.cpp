// The file calls: backslash paths, case-insensitive lookup of each component, dispositions,
// bounded reads, atomic replacement, the FindFirstFileA family and scripted failures.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common/test_hooks.h"
#include "platform/win32/win32.h"
#include "platform/win32/win32_test_hooks.h"
#include "support/temp_folder.h"

namespace {

// Runs the Win32 file calls on real files in a temporary folder. Tests prepare files and check
// results with host calls, so the layer is compared with the disk and not with itself. The fixture
// turns relative names into backslash paths and clears scripted failures and the call hook, which
// are set through free functions and would otherwise reach the next test. The parameterised part
// runs one save sequence of write, flush, close and move, and makes a different call in it fail
// each time.
class FileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With an empty root, the helpers would build paths directly under the host's root folder.
        // A fatal failure here keeps the test body from running.
        ASSERT_FALSE(scratch.root().empty());
        root = scratch.root().string();
        platform_hooks::clearFailures();
    }
    void TearDown() override {
        platform_hooks::clearFailures();
        win32_hooks::setFileCallHook(nullptr);
    }

    // The Windows form of a path below the test folder.
    std::string windowsPath(const std::string& relative) const {
        // The slashes of the root are turned as well, so root "/tmp/t" and "a/b" give
        // "\tmp\t\a\b", without a drive letter. Backslashes already in the argument pass through,
        // which lets tests write "SAVE\\data.bin".
        std::string path = root + "/" + relative;
        for (char& c : path) {
            if (c == '/') {
                c = '\\';
            }
        }
        return path;
    }
    void writeHostFile(const std::string& relative, const std::string& content) const {
        // The temporary stream closes at the end of the statement, so the content is written out
        // before the next file call. It does not create folders, so makeFolder must come first.
        std::ofstream(root + "/" + relative, std::ios::binary) << content;
    }
    std::string readHostFile(const std::string& relative) const {
        std::ifstream in(root + "/" + relative, std::ios::binary);
        // A file that cannot be opened also reads as an empty string, so test for absence with
        // access() instead.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void makeFolder(const std::string& relative) const {
        // Only the last component is created, so parents must be made first. A failed assertion
        // returns from this helper only and does not stop the calling test by itself.
        ASSERT_EQ(mkdir((root + "/" + relative).c_str(), 0755), 0);
    }

    TempFolder scratch{"zur-files"};
    std::string root;
};

std::string readAll(HANDLE file) {
    std::string content;
    // The small buffer makes content longer than seven bytes take several reads, which also tests
    // that the file position moves on.
    char buffer[7];
    DWORD read = 0;
    // A successful read of zero bytes is the end of the file. A failed read ends the loop too, so
    // an error shows up as content that is too short.
    while (ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
        content.append(buffer, read);
    }
    return content;
}

TEST_F(FileTest, BackslashPathsWithAnotherCaseFindTheStoredFile) {
    makeFolder("Sound");
    writeHostFile("Sound/Se001.WAV", "riff");
    // The folder and the file name both differ from the stored case, so each component needs its
    // own lookup: "sound" to "Sound", then "SE001.wav" to "Se001.WAV".
    HANDLE file = CreateFileA(windowsPath("sound/SE001.wav").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetFileSize(file, nullptr), 4u);
    EXPECT_EQ(readAll(file), "riff");
    EXPECT_TRUE(CloseHandle(file));
}

TEST_F(FileTest, ExactNameWinsOverACaseVariant) {
    writeHostFile("a.txt", "lower");
    // The two names can exist side by side only on a host file system that tells case apart.
    writeHostFile("A.txt", "upper");
    HANDLE file = CreateFileA(windowsPath("A.txt").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(readAll(file), "upper");
    CloseHandle(file);
}

TEST_F(FileTest, MissingFilesAndFoldersDoNotOpen) {
    EXPECT_EQ(CreateFileA(windowsPath("none.dat").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                          0, nullptr),
              INVALID_HANDLE_VALUE);
    makeFolder("folder");
    // The name exists this time, but it is a folder, and opening it as a file must fail as well.
    EXPECT_EQ(CreateFileA(windowsPath("folder").c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0,
                          nullptr),
              INVALID_HANDLE_VALUE);
}

TEST_F(FileTest, CreateAlwaysReplacesAndCreatesInAFolderFoundWithoutCase) {
    makeFolder("Save");
    writeHostFile("Save/data.bin", "old content");
    // The new content is shorter than the old on purpose. Without truncation, writing "new" over
    // "old content" would leave "new content".
    HANDLE file = CreateFileA(windowsPath("SAVE\\data.bin").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "new", 3, &written, nullptr));
    EXPECT_EQ(written, 3u);
    EXPECT_TRUE(FlushFileBuffers(file));
    CloseHandle(file);
    EXPECT_EQ(readHostFile("Save/data.bin"), "new");

    HANDLE created = CreateFileA(windowsPath("SAVE\\fresh.bin").c_str(), GENERIC_WRITE, 0, nullptr,
                                 CREATE_NEW, 0, nullptr);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    EXPECT_EQ(access((root + "/Save/fresh.bin").c_str(), F_OK), 0);
    // CREATE_NEW must refuse a name that now exists, even though the folder is again given in
    // another case.
    EXPECT_EQ(CreateFileA(windowsPath("SAVE\\fresh.bin").c_str(), GENERIC_WRITE, 0, nullptr,
                          CREATE_NEW, 0, nullptr),
              INVALID_HANDLE_VALUE);
}

TEST_F(FileTest, ReadStopsAtTheCallersSizeAndAtTheEnd) {
    writeHostFile("ten.bin", "0123456789");
    HANDLE file = CreateFileA(windowsPath("ten.bin").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The filler shows how far a read writes: after four bytes, buffer[4] must still be 'x'.
    char buffer[8] = {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'};
    DWORD read = 0;
    ASSERT_TRUE(ReadFile(file, buffer, 4, &read, nullptr));
    EXPECT_EQ(read, 4u);
    EXPECT_EQ(std::string(buffer, 5), "0123x");
    // Ten bytes less two gives position 8, so the following request for eight bytes can return
    // only two.
    EXPECT_EQ(SetFilePointer(file, -2, nullptr, FILE_END), 8u);
    ASSERT_TRUE(ReadFile(file, buffer, 8, &read, nullptr));
    EXPECT_EQ(read, 2u);
    // Reading at the end succeeds with a count of zero, which is the condition readAll stops on.
    ASSERT_TRUE(ReadFile(file, buffer, 8, &read, nullptr));
    EXPECT_EQ(read, 0u);
    CloseHandle(file);
}

TEST_F(FileTest, MoveReplacesTheTargetOnlyWhenAsked) {
    writeHostFile("new.tmp", "new");
    writeHostFile("target.dat", "old");
    // Without the replace flag an existing target blocks the move. The source must stay in place,
    // because the next call moves it.
    EXPECT_FALSE(MoveFileExA(windowsPath("new.tmp").c_str(), windowsPath("target.dat").c_str(), 0));
    // The target is found without regard to case and keeps its stored name. If "TARGET.DAT" were
    // created beside it, "target.dat" would still read "old".
    EXPECT_TRUE(MoveFileExA(windowsPath("new.tmp").c_str(), windowsPath("TARGET.DAT").c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    EXPECT_EQ(readHostFile("target.dat"), "new");
    EXPECT_NE(access((root + "/new.tmp").c_str(), F_OK), 0);
    EXPECT_TRUE(DeleteFileA(windowsPath("Target.dat").c_str()));
    EXPECT_FALSE(DeleteFileA(windowsPath("Target.dat").c_str()));
}

struct FailureCase {
    const char* call;
};

// WithParamInterface adds only the parameter, since FileTest already brings in testing::Test and
// TestWithParam would bring it in a second time.
class ScriptedFileFailure : public FileTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ScriptedFileFailure, NamedCallFailsOnceAndWritesNothing) {
    writeHostFile("kept.dat", "kept");
    std::vector<std::string> calls;
    // The hook keeps a reference to the local vector, so no Win32 file call may run between the
    // end of this body and TearDown, which removes the hook.
    win32_hooks::setFileCallHook([&calls](const char* call) { calls.emplace_back(call); });
    // With 0 and 1, the next call of that name fails and later ones go through.
    platform_hooks::failCall(GetParam().call, 0, 1);

    bool complete = false;
    HANDLE file = CreateFileA(windowsPath("new.tmp").c_str(), GENERIC_WRITE, 0, nullptr,
                              CREATE_ALWAYS, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        // The chain stops at the first failure, so a failed write is never followed by a flush.
        complete = WriteFile(file, "fresh", 5, &written, nullptr) && written == 5 &&
                   FlushFileBuffers(file);
        // CloseHandle stands on the left so that it runs even when complete is already false. With
        // the operands swapped, a failed write would leave the handle open.
        complete = CloseHandle(file) && complete;
        complete =
            complete && MoveFileExA(windowsPath("new.tmp").c_str(), windowsPath("kept.dat").c_str(),
                                    MOVEFILE_REPLACE_EXISTING);
    }
    EXPECT_FALSE(complete);
    // The move is the only step that touches kept.dat, and it runs only after all earlier steps
    // succeeded, so the old content survives whichever call fails.
    EXPECT_EQ(readHostFile("kept.dat"), "kept");
    // The hook must report the call that was made to fail too, not just those that succeed.
    EXPECT_NE(std::find(calls.begin(), calls.end(), GetParam().call), calls.end());
}

// The call name becomes part of the test name, so each entry must be unique and use only
// characters that GoogleTest accepts in names.
INSTANTIATE_TEST_SUITE_P(Calls, ScriptedFileFailure,
                         ::testing::Values(FailureCase{"CreateFileA"}, FailureCase{"WriteFile"},
                                           FailureCase{"FlushFileBuffers"},
                                           FailureCase{"MoveFileExA"}),
                         [](const auto& info) { return std::string(info.param.call); });

TEST_F(FileTest, FinalPathOfALinkIsItsTargetAndASmallBufferIsLeftAlone) {
    makeFolder("real");
    writeHostFile("real/file.dat", "x");
    ASSERT_EQ(symlink((root + "/real/file.dat").c_str(), (root + "/link.dat").c_str()), 0);
    HANDLE file = CreateFileA(windowsPath("link.dat").c_str(), GENERIC_READ, FILE_SHARE_READ,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    char real[PATH_MAX];
    // realpath also resolves links in the path of the temporary folder itself, which root plus the
    // relative name would miss.
    ASSERT_NE(realpath((root + "/real/file.dat").c_str(), real), nullptr);
    std::string expected = real;
    for (char& c : expected) {
        if (c == '/') {
            c = '\\';
        }
    }
    std::vector<char> path(HOST_PATH_MAX, '\0');
    // On success the returned length leaves out the terminator. When the buffer is too small, as
    // below, the result is the size needed including it, hence the extra one.
    EXPECT_EQ(GetFinalPathNameByHandleA(file, path.data(), HOST_PATH_MAX, 0), expected.size());
    EXPECT_EQ(std::string(path.data()), expected);
    // Seven letters and the terminator fill all eight bytes, so any partial write would show.
    char small[8] = "untouch";
    EXPECT_EQ(GetFinalPathNameByHandleA(file, small, sizeof(small), 0), expected.size() + 1);
    EXPECT_STREQ(small, "untouch");
    CloseHandle(file);
}

TEST_F(FileTest, CreatedFileTakesTheTemplatesPermissionBits) {
    writeHostFile("model.dat", "m");
    // Mode 0604 gives others more than the group, which ordinary file creation is unlikely to
    // produce, so a match points to the template.
    ASSERT_EQ(chmod((root + "/model.dat").c_str(), 0604), 0);
    HANDLE model = CreateFileA(windowsPath("model.dat").c_str(), GENERIC_READ, FILE_SHARE_READ,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(model, INVALID_HANDLE_VALUE);
    HANDLE created = CreateFileA(windowsPath("new.dat").c_str(), GENERIC_WRITE, 0, nullptr,
                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, model);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    CloseHandle(created);
    CloseHandle(model);
    struct stat info;
    ASSERT_EQ(stat((root + "/new.dat").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 07777, 0604u);
}

TEST_F(FileTest, FindFirstFileListsMatchesInNameOrderWithoutCase) {
    makeFolder("sound");
    // The files are created out of order, so the expected list depends on sorting. Of the near
    // misses, "se0001.wav" has four characters where the pattern allows three, and "se003.wav.bak"
    // goes on after the extension.
    for (const char* name :
         {"se002.wav", "SE001.WAV", "se1.wav", "se0001.wav", "bgm10.mid", "se003.wav.bak"}) {
        writeHostFile(std::string("sound/") + name, "x");
    }
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA(windowsPath("Sound\\se???.wav").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::vector<std::string> names{found.cFileName};
    while (FindNextFileA(search, &found)) {
        names.emplace_back(found.cFileName);
    }
    EXPECT_TRUE(FindClose(search));
    EXPECT_EQ(names, (std::vector<std::string>{"SE001.WAV", "se002.wav", "se1.wav"}));
    // The last FindNextFileA found nothing and must leave the previous match in place, whose
    // content is the single byte "x".
    EXPECT_EQ(found.nFileSizeLow, 1u);
}

TEST_F(FileTest, FindFirstFileOfAPlainNameGivesTheStoredName) {
    makeFolder("Stage");
    writeHostFile("Stage/Stage01_01.stage", "IMPC");
    WIN32_FIND_DATAA found;
    // A name without wildcards works as a lookup that gives back the stored case. It has one
    // result, so the next step must fail.
    HANDLE search = FindFirstFileA(windowsPath("stage\\STAGE01_01.STAGE").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(found.cFileName, "Stage01_01.stage");
    EXPECT_FALSE(FindNextFileA(search, &found));
    FindClose(search);
    search = FindFirstFileA(windowsPath("stage").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(found.cFileName, "Stage");
    EXPECT_EQ(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, FILE_ATTRIBUTE_DIRECTORY);
    FindClose(search);
    // No match gives the invalid handle and not an empty search, so there is nothing to close.
    EXPECT_EQ(FindFirstFileA(windowsPath("stage\\*.png").c_str(), &found), INVALID_HANDLE_VALUE);
}

}  // namespace
