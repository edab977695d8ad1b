// Whole-file reading and writing, file length and path resolution, with backslash paths.
#include <gtest/gtest.h>

#include <cstring>

#include "data/binary_file.h"
#include "data/file_utils.h"
#include "data/text_utils.h"
#include "platform/common/test_hooks.h"
#include "support/temp_folder.h"

// These tests pin down how whole files, open BinaryFile objects and paths behave on good, empty,
// missing and failing input. The two whole-file readers report differently: readWholeFile returns
// a pointer and sets a size, while readFileToBuffer returns a bool and empties its buffer on
// failure. Each test works in its own temporary folder, and the last group makes single platform
// calls fail to show that a broken read or write is not reported as success.
TEST(ReadWholeFile, GivesExactlyTheFileBytes) {
    TempFolder folder;
    // The length is given so that the zero byte does not end the string early; the file holds four
    // bytes, and a reader that stopped at a zero would return one.
    const std::string bytes("a\0b\xFF", 4);
    const std::string path = folder.write("data.bin", bytes);
    std::size_t size = 99;
    const auto data = readWholeFile(path.c_str(), size);
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(size, bytes.size());
    EXPECT_EQ(std::memcmp(data.get(), bytes.data(), size), 0);
}

// A null result alone does not mean failure. An empty file sets size to 0, while a missing or
// unreadable one leaves it as it was, so a caller that presets size, here to 99, can tell them
// apart.
TEST(ReadWholeFile, EmptyFileGivesNoneWithSizeZero) {
    TempFolder folder;
    const std::string path = folder.write("empty.bin", "");
    std::size_t size = 99;
    EXPECT_EQ(readWholeFile(path.c_str(), size), nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(ReadWholeFile, MissingFileLeavesSizeUntouched) {
    TempFolder folder;
    std::size_t size = 99;
    EXPECT_EQ(readWholeFile(folder.path("missing.bin").c_str(), size), nullptr);
    EXPECT_EQ(size, 99u);
}

// Unlike readWholeFile, this reader counts an empty file as success: both cases leave the buffer
// empty, and only the return value separates an empty file from a missing one.
TEST(ReadFileToBuffer, FillsOrEmptiesTheBuffer) {
    TempFolder folder;
    const std::string path = folder.write("data.bin", "xyz");
    ByteBuffer buffer;
    buffer.resize(10);
    ASSERT_TRUE(readFileToBuffer(path.c_str(), buffer));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "xyz");

    EXPECT_FALSE(readFileToBuffer(folder.path("missing.bin").c_str(), buffer));
    EXPECT_TRUE(buffer.empty());

    const std::string empty = folder.write("empty.bin", "");
    buffer.resize(3);
    EXPECT_TRUE(readFileToBuffer(empty.c_str(), buffer));
    EXPECT_TRUE(buffer.empty());
}

// The old content is longer than the new, so a write that did not truncate would leave its tail
// behind. A missing parent folder is not created; the write fails.
TEST(WriteWholeFile, CreatesAndReplaces) {
    TempFolder folder;
    const std::string path = folder.write("out.bin", "a much longer old content");
    ASSERT_TRUE(writeWholeFile(path.c_str(), 3, "new"));
    EXPECT_EQ(folder.read("out.bin"), "new");
    EXPECT_FALSE(writeWholeFile(folder.path("no-such-folder/out.bin").c_str(), 3, "new"));
}

// Reading the file back through a forward-slash path proves that the backslash was taken as a
// separator and did not become part of the file name.
TEST(WholeFiles, BackslashPathsRelativeToWorkingDirectory) {
    TempFolder folder;
    std::filesystem::create_directories(folder.root() / "stage");
    const WorkingDirectory inFolder(folder.root());
    ASSERT_TRUE(writeWholeFile("stage\\stage01_01.stage", 4, "IMPC"));
    EXPECT_EQ(folder.read("stage/stage01_01.stage"), "IMPC");
    ByteBuffer buffer;
    ASSERT_TRUE(readFileToBuffer("stage\\stage01_01.stage", buffer));
    EXPECT_EQ(std::string(buffer.begin(), buffer.end()), "IMPC");
}

// Measuring the length must not move the read position: after two of ten bytes the next read has
// to give "23", not the start or the end of the file.
TEST(FileLength, KeepsThePosition) {
    TempFolder folder;
    const std::string path = folder.write("data.bin", "0123456789");
    BinaryFile file;
    ASSERT_TRUE(file.open(path.c_str(), BinaryFile::Mode::Read));
    char two[2];
    ASSERT_EQ(file.read(two, 2), 2u);
    EXPECT_EQ(fileLength(file), 10);
    EXPECT_EQ(file.position(), 2);
    ASSERT_EQ(file.read(two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "23");
}

TEST(BinaryFile, LittleEndianIntegersAndShortReads) {
    TempFolder folder;
    const std::string path = folder.path("ints.bin");
    {
        // The inner scope destroys the writing object before the bytes are checked and the path is
        // opened again.
        BinaryFile file;
        ASSERT_TRUE(file.open(path.c_str(), BinaryFile::Mode::Create));
        ASSERT_TRUE(file.writeU32(0x04030201u));
    }
    EXPECT_EQ(folder.read("ints.bin"), "\x01\x02\x03\x04");
    BinaryFile file;
    ASSERT_TRUE(file.open(path.c_str(), BinaryFile::Mode::Read));
    std::uint32_t value = 0;
    ASSERT_TRUE(file.readU32(value));
    EXPECT_EQ(value, 0x04030201u);
    // All four bytes are consumed by now, so a further integer cannot be read and the call reports
    // it.
    EXPECT_FALSE(file.readU32(value));
    // The object is still open on ints.bin here; a failed open drops that file too and leaves the
    // object closed.
    EXPECT_FALSE(file.open(folder.path("missing.bin").c_str(), BinaryFile::Mode::Read));
    EXPECT_FALSE(file.isOpen());
}

// Correction starts at the second component, so plain.txt comes back unchanged although the folder
// holds no such file.
TEST(ResolvePath, GivesStoredCaseOfEveryComponentAfterTheFirst) {
    TempFolder folder;
    folder.write("Data/Sub/File.TXT", "x");
    const WorkingDirectory inFolder(folder.root());
    EXPECT_EQ(resolvePath("Data\\sub\\file.txt"), "Data\\Sub\\File.TXT");
    EXPECT_EQ(resolvePath("Data\\SUB"), "Data\\Sub");
    EXPECT_EQ(resolvePath("plain.txt"), "plain.txt");
    EXPECT_EQ(resolvePath("Data\\missing\\file.txt"), "");
    EXPECT_EQ(resolvePath("Data\\Sub\\missing.txt"), "");
}

// A read or write that the file system cuts short is reported, never taken for the whole file.
class FailingFileCalls : public ::testing::Test {
  protected:
    // Injected failures live outside the fixture. Clearing them here works even when a fatal
    // assertion ends a test early.
    void TearDown() override { platform_hooks::clearFailures(); }
    TempFolder folder;
};

TEST_F(FailingFileCalls, ReadFailureIsReported) {
    const std::string path = folder.write("data.bin", "0123456789");
    platform_hooks::failCall("ReadFile", FALSE);
    std::size_t size = 99;
    EXPECT_EQ(readWholeFile(path.c_str(), size), nullptr);
    EXPECT_EQ(size, 99u);
    ByteBuffer buffer;
    EXPECT_FALSE(readFileToBuffer(path.c_str(), buffer));
    EXPECT_TRUE(buffer.empty());
    TextLines lines;
    EXPECT_FALSE(lines.load(path.c_str()));
    EXPECT_EQ(lines.count(), 0u);
}

// A failed length query must not pass for a length of zero, since readFileToBuffer would then
// report success as it does for an empty file.
TEST_F(FailingFileCalls, LengthFailureIsReported) {
    const std::string path = folder.write("data.bin", "0123456789");
    platform_hooks::failCall("GetFileSize", FALSE);
    std::size_t size = 99;
    EXPECT_EQ(readWholeFile(path.c_str(), size), nullptr);
    ByteBuffer buffer;
    EXPECT_FALSE(readFileToBuffer(path.c_str(), buffer));
}

// The folder exists, so the false result comes from the failed write and not from opening the
// file.
TEST_F(FailingFileCalls, WriteFailureIsReported) {
    platform_hooks::failCall("WriteFile", FALSE);
    EXPECT_FALSE(writeWholeFile(folder.path("out.bin").c_str(), 3, "abc"));
}
