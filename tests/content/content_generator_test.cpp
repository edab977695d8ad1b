// zur-content on altered copies of the sources: a faulty source fails the build with a message
// instead of leaving a sprite or stage out, and behaviours.txt decides which objects a stage
// file carries.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content_reader.h"
#include "support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each test edits its own copy of the sources, runs the generator on it, then looks at the exit
// status, the messages or the files written.
class Generator : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy(ZUR_CONTENT_SOURCE_DIR, root / "src", fs::copy_options::recursive);
    }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the generator starts.
    void append(const std::string& file, const std::string& text) {
        std::ofstream(root / "src" / file, std::ios::app) << text;
    }
    void replace(const std::string& file, const std::string& text) {
        std::ofstream(root / "src" / file, std::ios::trunc) << text;
    }
    // The generator's exit status; its messages go to root/errors.txt.
    int generate() {
        // The paths are quoted so that spaces survive the shell. The redirection overwrites
        // errors.txt, so errors() shows the latest run only.
        std::string command = std::string("\"") + ZUR_CONTENT_GENERATOR + "\" \"" +
                              (root / "src").string() + "\" \"" + (root / "out").string() +
                              "\" 2> \"" + (root / "errors.txt").string() + "\"";
        int status = std::system(command.c_str());
        // The call returns a wait status, from which the exit code must be extracted. An abnormal
        // end gives -1, which matches neither the 0 nor the 1 the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string errors() {
        std::ifstream in(root / "errors.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The object count N of a generated stage file (the hero's record counts).
    std::int32_t objectCount(const std::string& stage) {
        std::vector<std::uint8_t> file =
            content_test::readLooseFile((root / "out" / "stage" / stage).string());
        // A file too short for its header gives -1, a count no test expects.
        if (file.size() < 28)
            return -1;
        std::uint32_t at = file[20] | (file[21] << 8) | (file[22] << 16) | (file[23] << 24);
        if (at + 4 > file.size())
            return -1;
        return static_cast<std::int32_t>(file[at] | (file[at + 1] << 8) | (file[at + 2] << 16) |
                                         (file[at + 3] << 24));
    }
    // Counts lines that begin with "object " at the first column; indented or commented lines do
    // not match. A source that cannot be opened counts 0.
    int objectLines(const std::string& source) {
        std::ifstream in(root / "src" / "stages" / source);
        int count = 0;
        for (std::string line; std::getline(in, line);)
            count += line.rfind("object ", 0) == 0;
        return count;
    }

    // Must stay declared before root, which is initialised from it.
    TempFolder folder{"zur-content-test"};
    const fs::path& root = folder.root();
};

}  // namespace

TEST_F(Generator, ASpriteListedTwiceInOneSetFails) {
    // Relies on the sources already listing sprite 3000 in hero.csv, which makes this line the
    // second.
    append("sprites.txt", "3000 hero.csv 96 128 hero stand\n");
    EXPECT_EQ(generate(), 1);
    EXPECT_NE(errors().find("3000 is listed twice in hero.csv"), std::string::npos) << errors();
}

TEST_F(Generator, AnUnknownRecipeOrMapSymbolFails) {
    append("sprites.txt", "9990 hero.csv 32 32 teapot\n");
    // The two faults sit in different files and both messages are expected from one run, so the
    // generator must carry on after the first.
    replace("stages/stage02_03.txt",
            "sets enemy.csv\nhero 2 2 right\nmap\n....\n..Q.\n####\nend\n");
    EXPECT_EQ(generate(), 1);
    EXPECT_NE(errors().find("unknown recipe teapot"), std::string::npos) << errors();
    EXPECT_NE(errors().find("stage02_03.stage: map symbol 'Q'"), std::string::npos) << errors();
}

TEST_F(Generator, StagesCarryOnlyTheObjectsWhoseBehavioursExist) {
    replace("behaviours.txt", "# nothing yet\n");
    ASSERT_EQ(generate(), 0) << errors();
    // With no behaviours listed, only the hero's record remains.
    EXPECT_EQ(objectCount("stage01_01.stage"), 1);

    replace("behaviours.txt", "0-23\n40-44\n");
    ASSERT_EQ(generate(), 0) << errors();
    // Holds as long as the objects of this stage have kinds within the ranges just written; 12
    // object lines would give a count of 13.
    EXPECT_EQ(objectCount("stage01_01.stage"), 1 + objectLines("stage01_01.txt"));
    // With no object lines the count would be 1 in both runs, and the comparison would show
    // nothing.
    EXPECT_GT(objectLines("stage01_01.txt"), 0);
}
