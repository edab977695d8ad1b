// zur-tipconv: converting text tables into a table the game loads, its error lines and exit
// status.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/texture_info_table.h"
#include "support/temp_folder.h"
#include "tools/tool_run.h"

namespace {

// Checks zur-tipconv by running it on small CSV tables in a TempFolder and loading the result with
// TextureInfoTable, so that a table counts as right when that loader finds its sets and sprites.
// Wrong command lines end with status 2 and the usage text, tables that cannot be used with status
// 1 and a line naming each. The usable tables are still written after such errors, and only when
// none is left is there no output.
ToolRun tipconv(const std::vector<std::string>& arguments) {
    return runTool(ZUR_TIPCONV_TOOL, arguments);
}

}  // namespace

TEST(TipconvTool, HelpAndUsageErrors) {
    const ToolRun help = tipconv({"-h"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.output.find("Usage: zur-tipconv"), std::string::npos);
    // -o without its value, an unknown option, and -C with a folder but no table to convert.
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{}, {"-o"}, {"-x", "a.csv"}, {"-C", "dir"}}) {
        const ToolRun run = tipconv(arguments);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find("Usage: zur-tipconv"), std::string::npos);
    }
}

TEST(TipconvTool, WritesTablesTheGameLoads) {
    TempFolder folder;
    // The first line marks the file as a table and the second is a heading; sprites start on the
    // third. This row gives sprite 20 of sys.png the left and top edges 0, right 0.25 and bottom
    // 0.5.
    folder.write("csv/system.csv", "TextureInfoCSV\nfile,id,l,t,r,b\nsys.png,20,0,0,0.25,0.5\n");
    folder.write("csv/hero.csv", "TextureInfoCSV\nfile,id,l,t,r,b\nhero.png,1,0.5,0.5,1,1\n");
    const std::string output = folder.path("ZUR.TIP");
    const ToolRun run = tipconv({"-C", folder.path("csv"), "-o", output, "system.csv", "hero.csv"});
    ASSERT_EQ(run.exitCode, 0) << run.output;

    TextureInfoTable table;
    ASSERT_TRUE(table.load(output.c_str()));
    // The sets answer to upper-case names although the files were given in lower case.
    ASSERT_NE(table.findSet("SYSTEM.CSV"), nullptr);
    ASSERT_NE(table.findSet("HERO.CSV"), nullptr);
    const TextureSetInfo& system = *table.findSet("SYSTEM.CSV");
    ASSERT_EQ(system.textures.count("sys.png"), 1u);
    const SpriteRect& rect = system.textures.at("sys.png").sprites.at(20);
    // 0.25 and 0.5 are exact in binary floating point, so comparing for equality is sound.
    EXPECT_EQ(rect.right, 0.25f);
    EXPECT_EQ(rect.bottom, 0.5f);
}

TEST(TipconvTool, DefaultOutputIsZurTipInTheWorkingFolder) {
    TempFolder folder;
    folder.write("t.csv", "TextureInfoCSV\nh\nt.png,1,0,0,1,1\n");
    // The tool inherits this working directory. Declared after the TempFolder, it is destroyed
    // first, so the test has left the folder before it is removed.
    const WorkingDirectory inFolder(folder.root());
    ASSERT_EQ(tipconv({"t.csv"}).exitCode, 0);
    TextureInfoTable table;
    ASSERT_TRUE(table.load("ZUR.TIP"));
    EXPECT_NE(table.findSet("T.CSV"), nullptr);
}

TEST(TipconvTool, ReportsTablesNotUsedInUtf8) {
    TempFolder folder;
    folder.write("good.csv", "TextureInfoCSV\nh\nt.png,1,0,0,1,1\n");
    folder.write("bad.csv", "not a table\n");
    const std::string output = folder.path("ZUR.TIP");
    // GOOD.csv differs from good.csv only in case, and counts as the same name. No such file is
    // written, so on a case-sensitive file system the duplicate message also shows that the name
    // is checked before the file is opened.
    const ToolRun run = tipconv({"-C", folder.root().string(), "-o", output, "good.csv", "bad.csv",
                                 "missing.csv", "GOOD.csv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("テーブルが読み込めません > bad.csv\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("テーブルが読み込めません > missing.csv\n"), std::string::npos);
    EXPECT_NE(run.output.find("同じ名前のテーブルがあります > GOOD.csv\n"), std::string::npos);
    TextureInfoTable table;
    ASSERT_TRUE(table.load(output.c_str()));
    // The set of good.csv is the only one left; the three refused tables add nothing.
    EXPECT_EQ(table.sets().size(), 1u);
}

TEST(TipconvTool, NothingToWriteIsAnError) {
    TempFolder folder;
    const ToolRun run =
        tipconv({"-C", folder.root().string(), "-o", folder.path("ZUR.TIP"), "missing.csv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("書き出すテクスチャセットがありません"), std::string::npos);
}

TEST(TipconvTool, TableNamesWithoutAShiftJisFormAreRefused) {
    TempFolder folder;
    // A valid table under the name that "é.csv" would get if the character became "?". Were it
    // read by mistake, the result would hold two sets instead of one.
    folder.write("?.csv", "TextureInfoCSV\nh\nq.png,1,0,0,1,1\n");
    folder.write("good.csv", "TextureInfoCSV\nh\nt.png,1,0,0,1,1\n");
    const std::string output = folder.path("ZUR.TIP");
    const ToolRun run =
        tipconv({"-C", folder.root().string(), "-o", output, "\xC3\xA9.csv", "good.csv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("Shift-JIS にできない文字があります > \xC3\xA9.csv\n"),
              std::string::npos)
        << run.output;
    TextureInfoTable table;
    ASSERT_TRUE(table.load(output.c_str()));
    EXPECT_EQ(table.sets().size(), 1u);
    EXPECT_NE(table.findSet("GOOD.CSV"), nullptr);
}

TEST(TipconvTool, EveryTableWithoutASpriteIsAnError) {
    TempFolder folder;
    folder.write("heading.csv", "TextureInfoCSV\n");
    // Each row fails in its own way: no fields at all, an empty file name, and only two of the
    // four edges.
    folder.write("unusable.csv", "TextureInfoCSV\nh\nno comma\n,1,0,0,1,1\nt.png,1,0,0\n");
    folder.write("good.csv", "TextureInfoCSV\nh\nt.png,1,0,0,1,1\n");
    const std::string output = folder.path("ZUR.TIP");
    // The good table stands between the two bad ones, so it has to survive an error before it and
    // one after it.
    const ToolRun run = tipconv(
        {"-C", folder.root().string(), "-o", output, "heading.csv", "good.csv", "unusable.csv"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("スプライトの行がありません > heading.csv\n"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("スプライトの行がありません > unusable.csv\n"), std::string::npos);
    TextureInfoTable table;
    ASSERT_TRUE(table.load(output.c_str()));
    EXPECT_EQ(table.sets().size(), 1u);

    // With no good table beside it, the same heading-only file gives both messages, its own and
    // the one for nothing to write, and no output file is created.
    const std::string alone = folder.path("alone.TIP");
    const ToolRun none = tipconv({"-C", folder.root().string(), "-o", alone, "heading.csv"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_NE(none.output.find("スプライトの行がありません > heading.csv\n"), std::string::npos);
    EXPECT_NE(none.output.find("書き出すテクスチャセットがありません"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(alone));
}
