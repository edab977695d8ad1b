// zur-pack: packing from arguments and list files, its error lines and exit status, and the
// listing of a package's entries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/archive.h"
#include "data/package_bytes.h"
#include "platform/system/sjis.h"
#include "support/temp_folder.h"
#include "tools/tool_run.h"

namespace {

// Checks zur-pack from the outside: each test builds its input files in its own TempFolder, starts
// the tool through pack() and compares the exit status, the printed text and, where a package is
// made, its bytes. Status 2 stands for a wrong command line, which also prints the usage, and 1
// for a file or name that fails. A failed input does not stop the run, so the tests look for the
// good files in the package even after status 1.
ToolRun pack(const std::vector<std::string>& arguments) {
    return runTool(ZUR_PACK_TOOL, arguments);
}

}  // namespace

TEST(PackTool, HelpAndUsageErrors) {
    const ToolRun help = pack({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Usage: zur-pack"), std::string::npos);

    // An output without inputs, an unknown option, an option without its value, and --list with no
    // package or with two.
    const std::vector<std::vector<std::string>> wrong = {
        {}, {"out.pack"}, {"--bogus", "out.pack", "a"}, {"-f"}, {"--list"}, {"--list", "a", "b"}};
    for (const auto& arguments : wrong) {
        const ToolRun run = pack(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("Usage: zur-pack"), std::string::npos);
    }
}

TEST(PackTool, PacksArgumentsThenListFileAndReadsBack) {
    TempFolder folder;
    folder.write("in/a.png", "first");
    folder.write("in/stage/s.stage", "IMPC");
    folder.write("in/b.png", "second!");
    // One line ends in CRLF, one is blank and one ends in LF. The backslash name has to find
    // in/stage/s.stage on disk and is stored with its backslash.
    folder.write("names.txt", "stage\\s.stage\r\n\r\nb.png\n");
    const std::string output = folder.path("out.pack");
    const ToolRun run =
        pack({"-C", folder.path("in"), "-f", folder.path("names.txt"), output, "a.png"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // a.png comes first although -f stands before it on the command line: arguments are packed
    // ahead of the list file's names.
    EXPECT_EQ(folder.read("out.pack"),
              packageBytes({{"a.png", "first"}, {"stage\\s.stage", "IMPC"}, {"b.png", "second!"}}));

    const ToolRun list = pack({"--list", output});
    EXPECT_EQ(list.exitCode, 0);
    // The listing does not follow the stored order; here the names come out descending. The number
    // after the tab is the size in bytes, 7 for "second!".
    EXPECT_EQ(list.output, "stage\\s.stage\t4\nb.png\t7\na.png\t5\n");
}

TEST(PackTool, ReportsEveryFileNotStoredInUtf8) {
    TempFolder folder;
    // 27 letters and ".png" make 31 bytes, which the tool already refuses.
    const std::string longName = std::string(27, 'n') + ".png";
    folder.write(longName, "x");
    folder.write("ok.png", "ok");
    const ToolRun run = pack(
        {"-C", folder.root().string(), folder.path("out.pack"), longName, "missing.png", "ok.png"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("ファイル名が長すぎます > " + longName + "\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("ファイルが開けません > missing.png\n"), std::string::npos);
    EXPECT_EQ(folder.read("out.pack"), packageBytes({{"ok.png", "ok"}}));
}

// The name goes in as UTF-8, is looked up in the package by its Shift-JIS bytes, and is listed as
// UTF-8 again.
TEST(PackTool, JapaneseNamesAreStoredInShiftJis) {
    TempFolder folder;
    folder.write("絵.png", "picture");
    const std::string output = folder.path("out.pack");
    ASSERT_EQ(pack({"-C", folder.root().string(), output, "絵.png"}).exitCode, 0);
    Archive archive;
    ASSERT_EQ(archive.open(output.c_str()), Archive::Ok);
    ByteBuffer buffer;
    EXPECT_EQ(archive.read(utf8ToSjis("絵.png").c_str(), buffer), Archive::Ok);
    EXPECT_EQ(pack({"--list", output}).output, "絵.png\t7\n");
}

TEST(PackTool, FailuresOfTheListModeAndTheInputs) {
    TempFolder folder;
    // The header claims a total of 9 bytes, but the file holds only the 8 bytes of the header
    // itself.
    const std::string damaged = folder.write("bad.pack", u32le(9) + u32le(0));
    const ToolRun list = pack({"--list", damaged});
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_NE(list.output.find("damaged"), std::string::npos);
    EXPECT_EQ(pack({"--list", folder.path("missing.pack")}).exitCode, 1);
    EXPECT_EQ(pack({"-f", folder.path("missing.txt"), folder.path("out.pack")}).exitCode, 1);
    EXPECT_EQ(pack({"-C", folder.path("missing"), folder.path("out.pack"), "a"}).exitCode, 1);
    folder.write("a.png", "a");
    // The input is readable here, so the failure can only come from the output, whose folder does
    // not exist.
    const ToolRun unwritable =
        pack({"-C", folder.root().string(), folder.path("missing/out.pack"), "a.png"});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.output.find("cannot create"), std::string::npos);
}

// "é" has no Shift-JIS form: storing it as "?" would pack whatever "?.txt" holds.
TEST(PackTool, NamesWithoutAShiftJisFormAreRefused) {
    TempFolder folder;
    folder.write("?.txt", "not asked for");
    folder.write("ok.png", "ok");
    // This name holds two characters without a Shift-JIS form; the message has to show the whole
    // name in its UTF-8 bytes.
    folder.write("names.txt", "ok.png\n\xC3\xA9\xE2\x82\xAC.txt\n");
    const ToolRun run = pack({"-C", folder.root().string(), "-f", folder.path("names.txt"),
                              folder.path("out.pack"), "\xC3\xA9.txt"});
    EXPECT_EQ(run.exitCode, 1);
    const std::string reason = "Shift-JIS にできない文字があります > ";
    EXPECT_NE(run.output.find(reason + "\xC3\xA9.txt\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(reason + "\xC3\xA9\xE2\x82\xAC.txt\n"), std::string::npos);
    EXPECT_EQ(folder.read("out.pack"), packageBytes({{"ok.png", "ok"}}));

    // The output path is held to the same rule. With "?" put in, the package would land in ?.pack,
    // which the last check rules out.
    const ToolRun output =
        pack({"-C", folder.root().string(), folder.path("\xC3\xA9.pack"), "ok.png"});
    EXPECT_EQ(output.exitCode, 1);
    EXPECT_NE(output.output.find(reason), std::string::npos) << output.output;
    EXPECT_FALSE(std::filesystem::exists(folder.path("?.pack")));
}
