// "savedata.dat": defaults, wrong lengths ignored, bytes that text modes would change, flags,
// the program's folder whatever the working directory, and a save that fails or is killed
// midway leaving the previous file whole.
#include "shell/save_data.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common/test_hooks.h"
#include "platform/win32/win32_test_hooks.h"
#include "support/temp_folder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Runs SaveData against a real file in a temporary folder that the platform hooks report as the
// program's own. A typical test writes a block, opens a SaveData in an inner scope, changes
// something and reads the file back once the scope has ended, since the destructor saves as well.
// Other tests make file calls fail or end the process inside one, then compare the file with the
// old block. Offsets used throughout are events from 0, key bindings from 256 and cleared worlds
// from 320, in 328 bytes.
std::int32_t readInt32(const std::uint8_t* at) {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(at[0]) | (static_cast<std::uint32_t>(at[1]) << 8) |
        (static_cast<std::uint32_t>(at[2]) << 16) | (static_cast<std::uint32_t>(at[3]) << 24));
}

class SaveDataTest : public ::testing::Test {
  protected:
    // The module name has to be set before a test creates its SaveData, which looks for the file
    // beside the program. The starting directory is kept because one test moves away from it.
    void SetUp() override {
        ASSERT_FALSE(folder.empty());
        win32_hooks::setModuleFileName(programFolder.windowsPath("ZUR"));
        char cwd[PATH_MAX];
        ASSERT_NE(getcwd(cwd, sizeof(cwd)), nullptr);
        startFolder = cwd;
    }
    // Injected failures, the call hook and the module name outlive the fixture, so they are undone
    // here even when a test stopped early. The directory is restored too, or a later test could
    // start in a folder that is gone.
    void TearDown() override {
        platform_hooks::clearFailures();
        win32_hooks::setFileCallHook(nullptr);
        win32_hooks::setModuleFileName("");
        ASSERT_EQ(chdir(startFolder.c_str()), 0);
    }

    std::string savePath() const { return folder + "/savedata.dat"; }
    void writeFile(const Bytes& bytes) const {
        std::ofstream out(savePath(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    Bytes readFile() const {
        std::ifstream in(savePath(), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        std::string list = folder + "/";
        for (const char* name : {"savedata.dat", "savedata.dat.tmp"}) {
            if (access((list + name).c_str(), F_OK) == 0) {
                names.emplace_back(name);
            }
        }
        return names;
    }
    // A block of 328 bytes with a recognisable pattern.
    static Bytes patterned(std::uint8_t seed) {
        Bytes bytes(SaveData::kSize);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Wraps at 256: seed 3 gives 3, 10, 17 and, at index 37, 262 - 256 = 6. As 7 is odd,
            // the values repeat only after 256 bytes, so shifted data shows up.
            bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
        }
        return bytes;
    }

    // The program's own folder, as the platform reports it.
    TempFolder programFolder{"zur-save"};
    // Members are initialised in order of declaration, so this has to stay below programFolder.
    const std::string folder = programFolder.root().string();
    std::string startFolder;
};

TEST_F(SaveDataTest, WithoutAFileTheDefaultsHold) {
    SaveData save;
    for (int i = 0; i < 256; ++i) {
        ASSERT_EQ(save.get(SaveSection::Events, i), 0) << i;
    }
    for (int w = 0; w < 5; ++w) {
        EXPECT_EQ(save.get(SaveSection::WorldsCleared, w), 0);
    }
    std::uint8_t bindings[64];
    EXPECT_EQ(save.get(SaveSection::KeyBindings, 64, bindings), 0);
    for (int b = 0; b < 8; ++b) {
        // Each button takes 8 bytes, device then code: button 3 has its device at 24 and its code
        // at 28.
        EXPECT_EQ(readInt32(bindings + b * 8), 1) << "device of button " << b;
        EXPECT_EQ(readInt32(bindings + b * 8 + 4), b) << "code of button " << b;
    }
    // Byte 325 lies just past the five world flags, 320 to 324.
    EXPECT_EQ(save.bytes()[325], 0);
}

class WrongLength : public SaveDataTest, public ::testing::WithParamInterface<std::size_t> {};

// The file is filled with 1, so reading 0 for the first event shows that the defaults were used
// and not the file. Lengths 327 and 329 miss the right one by a single byte.
TEST_P(WrongLength, FileIsIgnoredAndReplacedByAWholeBlock) {
    Bytes wrong(GetParam(), 0x01);
    writeFile(wrong);
    {
        SaveData save;
        EXPECT_EQ(save.get(SaveSection::Events, 0), 0);
    }
    Bytes written = readFile();
    ASSERT_EQ(written.size(), SaveData::kSize);
    EXPECT_EQ(written[0], 0);
    EXPECT_EQ(written[256], 1);  // the default device of Up
}

INSTANTIATE_TEST_SUITE_P(Lengths, WrongLength, ::testing::Values(0u, 1u, 327u, 329u, 656u));

// Windows text mode turns 0x0A into 0x0D 0x0A on writing and can take 0x1A as the end of the file
// on reading, so either would change or shorten the block. Byte 326 lies past the world flags and
// must survive as well.
TEST_F(SaveDataTest, LineFeedAndEndOfFileBytesSurviveTheRoundTrip) {
    Bytes block = patterned(3);
    block[0] = 0x0A;
    block[1] = 0x1A;
    block[260] = 0x0A;  // controller button 6 as the code of Up
    block[261] = 0x0D;
    block[326] = 0x1A;
    writeFile(block);
    {
        SaveData save;
        EXPECT_EQ(save.get(SaveSection::Events, 0), 0x0A);
        EXPECT_EQ(save.get(SaveSection::Events, 1), 0x1A);
    }
    EXPECT_EQ(readFile(), block);
}

TEST_F(SaveDataTest, FlagsAreReturnedAsStoredAndSetToExactlyOne) {
    Bytes block(SaveData::kSize, 0);
    block[5] = 0x7F;
    block[320 + 2] = 0xFF;
    writeFile(block);
    SaveData save;
    EXPECT_EQ(save.get(SaveSection::Events, 5), 0x7F);
    EXPECT_EQ(save.get(SaveSection::WorldsCleared, 2), 0xFF);
    EXPECT_EQ(save.set(SaveSection::Events, 9, 42), 1);
    EXPECT_EQ(save.get(SaveSection::Events, 9), 1);
    EXPECT_EQ(save.set(SaveSection::Events, 9, 0), 1);
    EXPECT_EQ(save.get(SaveSection::Events, 9), 0);
    // A negative value counts as set, like any other nonzero one; the fifth world is byte 320 + 4.
    EXPECT_EQ(save.set(SaveSection::WorldsCleared, 4, -3), 1);
    EXPECT_EQ(save.get(SaveSection::WorldsCleared, 4), 1);
    EXPECT_EQ(save.bytes()[324], 1);
}

// Worlds outside 0 to 4 are not read from the block: byte 325 is 0 by default, yet world 5 gives
// 1.
TEST_F(SaveDataTest, WorldsBeyondTheFifthCountAsCleared) {
    SaveData save;
    EXPECT_EQ(save.get(SaveSection::WorldsCleared, 5), 1);
    EXPECT_EQ(save.get(SaveSection::WorldsCleared, -1), 1);
}

TEST_F(SaveDataTest, KeyBindingsCopyTheGivenBytesOfTheSection) {
    SaveData save;
    std::uint8_t block[64];
    for (int i = 0; i < 64; ++i) {
        block[i] = static_cast<std::uint8_t>(100 + i);
    }
    EXPECT_EQ(save.set(SaveSection::KeyBindings, 64, block), 0);
    std::uint8_t back[64] = {};
    EXPECT_EQ(save.get(SaveSection::KeyBindings, 64, back), 0);
    EXPECT_EQ(std::memcmp(back, block, 64), 0);
    EXPECT_EQ(save.bytes()[255], 0);  // the events stay untouched
    EXPECT_EQ(save.bytes()[320], 0);  // and so do the worlds
    std::uint8_t larger[100];
    std::memset(larger, 0xEE, sizeof(larger));
    // The section is 64 bytes long, so asking for 100 must leave the buffer from index 64 on as it
    // was.
    save.get(SaveSection::KeyBindings, 100, larger);
    EXPECT_EQ(larger[64], 0xEE);
}

TEST_F(SaveDataTest, ProgramFolderIsUsedWhateverTheWorkingDirectory) {
    Bytes block = patterned(11);
    writeFile(block);
    TempFolder other("zur-elsewhere");
    ASSERT_EQ(chdir(other.root().c_str()), 0);
    {
        SaveData save;
        EXPECT_EQ(save.get(SaveSection::Events, 1), block[1]);
        save.set(SaveSection::Events, 1, 1);
    }
    EXPECT_NE(access(other.path("savedata.dat").c_str(), F_OK), 0);
    EXPECT_EQ(readFile()[1], 1);
    // Leaves the other folder before its TempFolder goes out of scope.
    ASSERT_EQ(chdir(startFolder.c_str()), 0);
}

class FailedSave : public SaveDataTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedSave, PreviousFileStaysWholeAndNoTemporaryIsLeft) {
    Bytes old = patterned(21);
    writeFile(old);
    {
        SaveData save;
        save.set(SaveSection::Events, 0, 1);
        // Every call of the kind fails: a temporary file that cannot be made is followed by a
        // write in place, which must fail too for the old file to stay.
        platform_hooks::failCall(GetParam(), 0, -1);
        EXPECT_FALSE(save.save());
        platform_hooks::clearFailures();
        // Failures are armed again for the save in the destructor; without them it would succeed
        // and replace the old file that the test compares.
        platform_hooks::failCall(GetParam(), 0, -1);
    }
    platform_hooks::clearFailures();
    EXPECT_EQ(readFile(), old);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"savedata.dat"}));
}

INSTANTIATE_TEST_SUITE_P(Calls, FailedSave,
                         ::testing::Values("CreateFileA", "WriteFile", "FlushFileBuffers",
                                           "CloseHandle", "MoveFileExA"));

TEST_F(SaveDataTest, SymbolicLinkStaysALinkAndItsTargetGetsTheProgress) {
    TempFolder elsewhere("zur-save-target");
    const std::string target = elsewhere.path("kept.dat");
    {
        std::ofstream out(target, std::ios::binary);
        Bytes old = patterned(51);
        out.write(reinterpret_cast<const char*>(old.data()),
                  static_cast<std::streamsize>(old.size()));
    }
    ASSERT_EQ(symlink(target.c_str(), savePath().c_str()), 0);
    {
        SaveData save;
        save.set(SaveSection::WorldsCleared, 3, 1);
        EXPECT_TRUE(save.save());
    }
    struct stat info;
    // lstat looks at the link itself, where stat would follow it to the target.
    ASSERT_EQ(lstat(savePath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    Bytes written = readFile();
    ASSERT_EQ(written.size(), SaveData::kSize);
    EXPECT_EQ(written[323], 1);
    // Byte 1 is 51 + 7 = 58, which shows that the old block was read through the link and not
    // replaced by defaults.
    EXPECT_EQ(written[1], patterned(51)[1]);
    EXPECT_NE(access((target + ".tmp").c_str(), F_OK), 0);
    EXPECT_NE(access((savePath() + ".tmp").c_str(), F_OK), 0);
}

TEST_F(SaveDataTest, WithoutRoomForATemporaryFileTheFileIsWrittenInPlace) {
    // Root may write into any folder, so a folder squatting on the temporary name stands in for
    // a folder that takes no new file.
    ASSERT_EQ(mkdir((savePath() + ".tmp").c_str(), 0755), 0);
    writeFile(patterned(61));
    {
        SaveData save;
        save.set(SaveSection::Events, 7, 1);
        EXPECT_TRUE(save.save());
    }
    Bytes written = readFile();
    ASSERT_EQ(written.size(), SaveData::kSize);
    EXPECT_EQ(written[7], 1);
    // The untouched byte is 61 + 8 * 7 = 117, so the rest of the old block was carried over.
    EXPECT_EQ(written[8], patterned(61)[8]);
}

class KeptPermissions : public SaveDataTest, public ::testing::WithParamInterface<mode_t> {};

TEST_P(KeptPermissions, NewFileHasTheOldFilesPermissionBits) {
    writeFile(patterned(71));
    // Follows the write, because an ordinary user could not open a 0444 file for writing.
    ASSERT_EQ(chmod(savePath().c_str(), GetParam()), 0);
    {
        SaveData save;
        EXPECT_TRUE(save.save());
    }
    struct stat info;
    ASSERT_EQ(stat(savePath().c_str(), &info), 0);
    // The mask drops the file type bits, which st_mode holds beside the permissions.
    EXPECT_EQ(info.st_mode & 07777, GetParam());
}

// A private file, and one that the umask would narrow.
INSTANTIATE_TEST_SUITE_P(Modes, KeptPermissions, ::testing::Values(0600, 0664, 0444));

// The process dies (in a forked child sharing the folder) at the start of a file call of the
// save: before a byte of the new block is written, before it is on the disk, or with the new
// block complete beside the old file.
class KilledSave : public SaveDataTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(KilledSave, EitherTheOldOrTheNewWholeFileRemains) {
    Bytes old = patterned(31);
    writeFile(old);
    const char* killAt = GetParam();
    // The hook and the SaveData live in the child alone; the parent sees just the exit code and
    // the file.
    EXPECT_EXIT(
        {
            SaveData save;
            save.set(SaveSection::Events, 0, 1);
            win32_hooks::setFileCallHook([killAt](const char* call) {
                // The hook is set after the SaveData is constructed, so file calls made while
                // loading cannot match.
                if (std::string(call) == killAt) {
                    // _exit runs no destructors, so SaveData cannot save on the way out. Code 9
                    // proves that the awaited call was reached.
                    _exit(9);
                }
            });
            save.save();
        },
        ::testing::ExitedWithCode(9), "");
    // The rename had not happened yet, so the old block is there, whole.
    EXPECT_EQ(readFile(), old);
}

INSTANTIATE_TEST_SUITE_P(Calls, KilledSave,
                         ::testing::Values("WriteFile", "FlushFileBuffers", "MoveFileExA"));

TEST_F(SaveDataTest, CompletedSaveReplacesTheOldFile) {
    writeFile(patterned(41));
    {
        SaveData save;
        // No explicit save follows: the destructor at the end of the scope writes the block.
        save.set(SaveSection::WorldsCleared, 0, 1);
    }
    Bytes written = readFile();
    ASSERT_EQ(written.size(), SaveData::kSize);
    EXPECT_EQ(written[320], 1);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"savedata.dat"}));
}

}  // namespace
