// Archive: the result codes of open and read on well-formed and hostile packages, the
// case-insensitive directory, and the packer's round trip and refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/archive.h"
#include "data/package_bytes.h"
#include "platform/common/test_hooks.h"
#include "platform/system/sjis.h"
#include "platform/win32/win32_test_hooks.h"
#include "support/temp_folder.h"

namespace {

// These tests check that an Archive opens, lists and reads packages built byte by byte in memory
// and written into a temporary folder, and that buildArchive writes the same format. A package
// starts with its total size and an entry count as little-endian 32-bit values, followed by
// entries, each a 40-byte header (offset, size, 32-byte name) and its payload. Open must succeed
// before read; without it, or after close, read answers NotOpen. The openArchive tests work on the
// shared packArchive, and injected platform failures stay armed across calls, so the tests that
// use either one put it back before they end.
std::string contentsOf(const ByteBuffer& buffer) {
    return std::string(buffer.begin(), buffer.end());
}

// Overwrites the first four bytes, so a case can be assembled with a zero in that place and given
// its total afterwards. The argument must hold at least four bytes, since substr throws when it
// starts past the end.
std::string withTotal(std::string bytes, std::uint32_t total) {
    return u32le(total) + bytes.substr(4);
}

}  // namespace

// One row of the open table. The label becomes part of the test name, so it must be unique and
// made of letters, digits or underscores; bytes is the whole file, and result is the code open
// must return.
struct OpenCase {
    const char* label;
    std::string bytes;
    int result;
};

class ArchiveOpen : public ::testing::TestWithParam<OpenCase> {};

// A refused package must leave nothing behind: the directory is empty and read answers NotOpen,
// just as if open had not been called.
TEST_P(ArchiveOpen, GivesResult) {
    TempFolder folder;
    const std::string path = folder.write("test.pack", GetParam().bytes);
    Archive archive;
    EXPECT_EQ(archive.open(path.c_str()), GetParam().result);
    EXPECT_EQ(archive.isOpen(), GetParam().result == Archive::Ok);
    if (GetParam().result != Archive::Ok) {
        EXPECT_TRUE(archive.directory().empty());
        ByteBuffer buffer;
        EXPECT_EQ(archive.read("a.png", buffer), Archive::NotOpen);
    }
}

// The well-formed package that several tests share. The open table also damages it by one byte at
// either side, which shows that the stored total must equal the file size exactly.
const std::string twoEntries = packageBytes({{"a.png", "AAAA"}, {"b.png", "BB"}});

// The hand-built cases with a non-zero count carry a correct total, so the size comparison cannot
// reject them and a later check has to. HeaderCutShort is 4+4+20 = 28 bytes where one header would
// need 8+40 = 48. SizePastEnd is 8+40+3 = 51 bytes, and its size is chosen so that 48+0xFFFFFFFF
// wraps to 47 in 32-bit arithmetic. In SecondHeaderPastEnd the first payload ends at 8+40+45 = 93,
// the end of the file, leaving no room for the second header. NameWithoutTerminator fills all 32
// name bytes without a zero.
INSTANTIATE_TEST_SUITE_P(
    Packages, ArchiveOpen,
    ::testing::Values(
        OpenCase{"Empty", u32le(8) + u32le(0), Archive::Ok},
        OpenCase{"TwoEntries", twoEntries, Archive::Ok},
        OpenCase{"OneByteLonger", twoEntries + "x", Archive::BadPackage},
        OpenCase{"OneByteShorter", twoEntries.substr(0, twoEntries.size() - 1),
                 Archive::BadPackage},
        OpenCase{"TotalPastEnd", withTotal(twoEntries, 0xFFFFFFF0u), Archive::BadPackage},
        OpenCase{"ShorterThanHeader", std::string("\x04\0\0", 3), Archive::BadPackage},
        OpenCase{"NoBytes", "", Archive::BadPackage},
        OpenCase{"HeaderCutShort", withTotal(u32le(0) + u32le(1) + std::string(20, 'n'), 28),
                 Archive::BadPackage},
        OpenCase{"CountOfFourThousandMillion",
                 withTotal(u32le(0) + u32le(4000000000u) + entryHeader(8, 0, "a.png"), 48),
                 Archive::BadPackage},
        OpenCase{"SizePastEnd",
                 withTotal(u32le(0) + u32le(1) + entryHeader(8, 0xFFFFFFFFu, "a.png") + "abc", 51),
                 Archive::BadPackage},
        OpenCase{
            "SecondHeaderPastEnd",
            withTotal(u32le(0) + u32le(2) + entryHeader(8, 45, "a.png") + std::string(45, 'x'), 93),
            Archive::BadPackage},
        OpenCase{
            "NameWithoutTerminator",
            withTotal(u32le(0) + u32le(1) + u32le(8) + u32le(1) + std::string(32, 'n') + "x", 49),
            Archive::BadPackage}),
    [](const auto& info) { return info.param.label; });

// The buffer keeps its three bytes because NotOpen is returned before the buffer is touched; a
// ShortRead empties it instead.
TEST(Archive, MissingFileGivesOne) {
    TempFolder folder;
    Archive archive;
    EXPECT_EQ(archive.open(folder.path("missing.pack").c_str()), Archive::NotOpen);
    ByteBuffer buffer;
    buffer.resize(3);
    EXPECT_EQ(archive.read("a.png", buffer), Archive::NotOpen);
    EXPECT_EQ(buffer.size(), 3u);
}

// A total of 8 covers just the two header fields, so a package without entries is valid. Its
// lookups fail with NoSuchEntry rather than NotOpen, which tells the two states apart.
TEST(Archive, EmptyPackageReadsNothing) {
    TempFolder folder;
    const std::string path = folder.write("empty.pack", u32le(8) + u32le(0));
    Archive archive;
    ASSERT_EQ(archive.open(path.c_str()), Archive::Ok);
    ByteBuffer buffer;
    EXPECT_EQ(archive.read("a.png", buffer), Archive::NoSuchEntry);
    EXPECT_EQ(archive.read("", buffer), Archive::NoSuchEntry);
}

TEST(Archive, ReadsEntriesByNameIgnoringCase) {
    TempFolder folder;
    const std::string path = folder.write("test.pack", twoEntries);
    Archive archive;
    ASSERT_EQ(archive.open(path.c_str()), Archive::Ok);
    ByteBuffer buffer;
    ASSERT_EQ(archive.read("B.PNG", buffer), Archive::Ok);
    EXPECT_EQ(contentsOf(buffer), "BB");
    ASSERT_EQ(archive.read("a.png", buffer), Archive::Ok);
    EXPECT_EQ(contentsOf(buffer), "AAAA");
    EXPECT_EQ(archive.read("c.png", buffer), Archive::NoSuchEntry);
}

// Names that differ only in case share one directory slot. The entry stored earlier in the package
// wins, and the later one cannot be reached by any spelling.
TEST(Archive, FirstOfTwoNamesEqualIgnoringCaseStays) {
    TempFolder folder;
    const std::string path =
        folder.write("test.pack", packageBytes({{"Hero.png", "first"}, {"HERO.PNG", "second"}}));
    Archive archive;
    ASSERT_EQ(archive.open(path.c_str()), Archive::Ok);
    EXPECT_EQ(archive.directory().size(), 1u);
    ByteBuffer buffer;
    ASSERT_EQ(archive.read("hero.png", buffer), Archive::Ok);
    EXPECT_EQ(contentsOf(buffer), "first");
}

// The order ignores case as well: comparing raw bytes in descending order would give b.png, a.png,
// C.png, because capitals sort below small letters in ASCII.
TEST(Archive, DirectoryIsInDescendingNameOrder) {
    TempFolder folder;
    const std::string path =
        folder.write("test.pack", packageBytes({{"b.png", "1"}, {"C.png", "2"}, {"a.png", "3"}}));
    Archive archive;
    ASSERT_EQ(archive.open(path.c_str()), Archive::Ok);
    std::vector<std::string> names;
    for (const ArchiveEntry& entry : archive.directory()) {
        names.emplace_back(entry.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"C.png", "b.png", "a.png"}));
}

// The 32-byte name field leaves room for 31 characters and the terminator. The query of 32
// characters must miss; were it cut to 31 before the comparison, it would match the stored name.
TEST(Archive, NameOfThirtyOneCharactersIsReadButNotThirtyTwo) {
    const std::string name31(31, 'n');
    TempFolder folder;
    const std::string path = folder.write("test.pack", packageBytes({{name31, "long"}}));
    Archive archive;
    ASSERT_EQ(archive.open(path.c_str()), Archive::Ok);
    ByteBuffer buffer;
    ASSERT_EQ(archive.read(name31.c_str(), buffer), Archive::Ok);
    EXPECT_EQ(contentsOf(buffer), "long");
    EXPECT_EQ(archive.read((name31 + "n").c_str(), buffer), Archive::NoSuchEntry);
}

// A zero-size entry is in the directory, so the answer is not NoSuchEntry, yet reading it does not
// count as success either. Callers must expect ShortRead for an empty file that was packed.
TEST(Archive, EntryOfSizeZeroGivesFourWithBufferEmptied) {
    TempFolder folder;
    const std::string path = folder.write("test.pack", packageBytes({{"empty.png", ""}}));
    Archive archive;
    ASSERT_EQ(archive.open(path.c_str()), Archive::Ok);
    ByteBuffer buffer;
    buffer.resize(5);
    EXPECT_EQ(archive.read("empty.png", buffer), Archive::ShortRead);
    EXPECT_TRUE(buffer.empty());
}

// Open accepts all three offsets, so a wrong one only shows when the entry is read. The file is
// 8+40+4 = 52 bytes long; even 12, which lies inside it, must not yield bytes from the wrong
// place.
TEST(Archive, StoredOffsetPastTheFileIsNotRead) {
    // The directory is well-formed, but the entry's own offset field points elsewhere.
    const std::uint32_t offsets[] = {1000, 0xFFFFFFFFu, 12};
    for (const std::uint32_t offset : offsets) {
        TempFolder folder;
        const std::string bytes =
            u32le(8 + 40 + 4) + u32le(1) + entryHeader(offset, 4, "a.png") + "AAAA";
        const std::string path = folder.write("test.pack", bytes);
        Archive archive;
        ASSERT_EQ(archive.open(path.c_str()), Archive::Ok) << offset;
        ByteBuffer buffer;
        EXPECT_EQ(archive.read("a.png", buffer), Archive::ShortRead) << offset;
        EXPECT_TRUE(buffer.empty());
    }
}

// The two failures give different codes: a failed seek is BadPackage, a failed read ShortRead with
// the buffer emptied. Neither closes the archive, so the same object reads the entry once the
// failures are cleared.
TEST(Archive, FailedSeekAndReadOfStoredBytes) {
    TempFolder folder;
    const std::string path = folder.write("test.pack", twoEntries);
    Archive archive;
    ASSERT_EQ(archive.open(path.c_str()), Archive::Ok);
    ByteBuffer buffer;
    platform_hooks::failCall("SetFilePointer", FALSE, 1);
    EXPECT_EQ(archive.read("a.png", buffer), Archive::BadPackage);
    platform_hooks::failCall("ReadFile", FALSE, 1);
    EXPECT_EQ(archive.read("a.png", buffer), Archive::ShortRead);
    EXPECT_TRUE(buffer.empty());
    platform_hooks::clearFailures();
    EXPECT_EQ(archive.read("a.png", buffer), Archive::Ok);
    EXPECT_EQ(contentsOf(buffer), "AAAA");
}

// The second close checks that closing an archive that is already closed does no harm.
TEST(Archive, ReadAfterCloseGivesOne) {
    TempFolder folder;
    const std::string path = folder.write("test.pack", twoEntries);
    Archive archive;
    ASSERT_EQ(archive.open(path.c_str()), Archive::Ok);
    archive.close();
    archive.close();
    ByteBuffer buffer;
    EXPECT_EQ(archive.read("a.png", buffer), Archive::NotOpen);
    EXPECT_TRUE(archive.directory().empty());
}

// Opening drops the earlier directory even when the new open fails: after the attempt on
// missing.pack, c.png from the second package is gone too.
TEST(Archive, OpenReplacesThePackageOpenBefore) {
    TempFolder folder;
    const std::string first = folder.write("first.pack", twoEntries);
    const std::string second = folder.write("second.pack", packageBytes({{"c.png", "C"}}));
    Archive archive;
    ASSERT_EQ(archive.open(first.c_str()), Archive::Ok);
    ASSERT_EQ(archive.open(second.c_str()), Archive::Ok);
    ByteBuffer buffer;
    EXPECT_EQ(archive.read("a.png", buffer), Archive::NoSuchEntry);
    EXPECT_EQ(archive.read("c.png", buffer), Archive::Ok);
    EXPECT_EQ(archive.open(folder.path("missing.pack").c_str()), Archive::NotOpen);
    EXPECT_EQ(archive.read("c.png", buffer), Archive::NotOpen);
}

TEST(Archive, OpenArchiveWarnsWhenThePackageIsMissing) {
    TempFolder folder;
    // Declared after the folder, so it is destroyed first, while the folder object still exists.
    const WorkingDirectory inFolder(folder.root());
    // Message boxes are recorded in shared state, so boxes left by earlier tests must go before
    // the count is checked.
    win32_hooks::clearMessageBoxes();
    EXPECT_FALSE(openArchive("ZUR.pack"));
    ASSERT_EQ(win32_hooks::messageBoxes().size(), 1u);
    EXPECT_EQ(win32_hooks::messageBoxes()[0].textUtf8, "パッケージを開けませんでした");
    EXPECT_EQ(win32_hooks::messageBoxes()[0].captionUtf8, "ZUR.pack");
    EXPECT_EQ(win32_hooks::messageBoxes()[0].type, MB_ICONWARNING);

    folder.write("ZUR.pack", twoEntries);
    win32_hooks::clearMessageBoxes();
    EXPECT_TRUE(openArchive("ZUR.pack"));
    EXPECT_TRUE(win32_hooks::messageBoxes().empty());
    ByteBuffer buffer;
    EXPECT_EQ(packArchive.read("a.png", buffer), Archive::Ok);
    // packArchive outlives the test; left open, it would carry this package into later tests.
    closeArchive();
    EXPECT_FALSE(packArchive.isOpen());
}

class BuildArchive : public ::testing::Test {
  protected:
    // Must stay above inFolder, whose initializer uses it: members are built in the order of
    // declaration.
    TempFolder folder;
    WorkingDirectory inFolder{folder.root()};
    // Starts with a leftover line, so that the tests notice if buildArchive adds to the list
    // instead of clearing it first.
    std::vector<std::string> errors{"stale line"};
};

TEST_F(BuildArchive, PackageReadsBackEntryForEntry) {
    folder.write("a.png", "first file");
    // The explicit length of 7 keeps the zero byte and what follows; built from the literal alone,
    // the string would stop after IMPC.
    folder.write("stage/stage01_01.stage", std::string("IMPC\0\1\2", 7));
    folder.write("empty.png", "");
    const std::vector<std::string> names = {"a.png", "stage\\stage01_01.stage", "empty.png"};
    ASSERT_TRUE(buildArchive("out.pack", names, errors));
    EXPECT_TRUE(errors.empty());

    const std::string expected =
        packageBytes({{"a.png", "first file"},
                      {"stage\\stage01_01.stage", std::string("IMPC\0\1\2", 7)},
                      {"empty.png", ""}});
    EXPECT_EQ(folder.read("out.pack"), expected);

    Archive archive;
    ASSERT_EQ(archive.open("out.pack"), Archive::Ok);
    ByteBuffer buffer;
    ASSERT_EQ(archive.read("a.png", buffer), Archive::Ok);
    EXPECT_EQ(contentsOf(buffer), "first file");
    ASSERT_EQ(archive.read("stage\\stage01_01.stage", buffer), Archive::Ok);
    EXPECT_EQ(contentsOf(buffer), std::string("IMPC\0\1\2", 7));
    // Entries are stored under the full name given to the packer, folder included, so the bare
    // file name finds nothing.
    EXPECT_EQ(archive.read("stage01_01.stage", buffer), Archive::NoSuchEntry);
    EXPECT_EQ(archive.read("empty.png", buffer), Archive::ShortRead);
}

// The packer's limit is 30 characters: 26+4 passes and 27+4 is refused, although Archive itself
// can read a name of 31. Refused files are reported in input order and skipped, so a false result
// can still leave a readable package on disk.
TEST_F(BuildArchive, RefusesLongNamesAndMissingFilesButWritesTheRest) {
    const std::string name30 = std::string(26, 'n') + ".png";
    const std::string name31 = std::string(27, 'n') + ".png";
    folder.write(name30, "30");
    folder.write(name31, "31");
    const std::vector<std::string> names = {name31, "missing.png", name30};
    EXPECT_FALSE(buildArchive("out.pack", names, errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(sjisToUtf8(errors[0]), "ファイル名が長すぎます > " + name31);
    EXPECT_EQ(sjisToUtf8(errors[1]), "ファイルが開けません > missing.png");
    EXPECT_EQ(folder.read("out.pack"), packageBytes({{name30, "30"}}));
}

TEST_F(BuildArchive, WriteFailureIsAnErrorLine) {
    folder.write("a.png", "x");
    platform_hooks::failCall("WriteFile", FALSE);
    EXPECT_FALSE(buildArchive("out.pack", {"a.png"}, errors));
    // Cleared before the ASSERT, which leaves the test when it fails and would otherwise leave
    // WriteFile failing for later tests.
    platform_hooks::clearFailures();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(sjisToUtf8(errors[0]), "ファイルに書き込めません > out.pack");
}

// When the output cannot be created, the result is false with no error line, so a caller must
// check the return value and not just the list.
TEST_F(BuildArchive, UnwritableOutputGivesFalse) {
    folder.write("a.png", "x");
    EXPECT_FALSE(buildArchive("no-such-folder\\out.pack", {"a.png"}, errors));
    EXPECT_TRUE(errors.empty());
}
