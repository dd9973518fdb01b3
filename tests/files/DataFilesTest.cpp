// Data files: only plain relative paths are read, whole, within a size limit; the data root is found
// from the environment, an installed layout, or a build tree's link.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/files/DataFiles.h"
#include "platform/files.h"

namespace fs = std::filesystem;
using namespace ff;

namespace {

class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ff-files-" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "root/art");
        std::ofstream(dir / "root/art/manifest.json") << "{}";
        std::ofstream(dir / "secret.txt") << "outside";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST(DataPaths, OnlyPlainRelativePathsAreAccepted) {
    struct Case {
        const char* path;
        bool plain;
    };
    for (Case c : {Case{"art/manifest.json", true}, Case{"animations/Player.json", true}, Case{"a..b/c", true},
                   Case{"", false}, Case{"/etc/passwd", false}, Case{"..", false}, Case{"../secret.txt", false},
                   Case{"art/../../secret.txt", false}, Case{"art/..", false}, Case{"art\\..\\x", false}})
        EXPECT_EQ(files::plainRelativePath(c.path), c.plain) << c.path;
    EXPECT_FALSE(files::plainRelativePath(std::string_view("art\0x", 5)));
}

TEST_F(DataFilesTest, ReadsWholeFilesUnderTheRootAndRefusesTheRest) {
    const std::string root = (dir / "root").string();
    std::string out, error;
    ASSERT_TRUE(files::readUnder(root, "art/manifest.json", out, &error)) << error;
    EXPECT_EQ(out, "{}");
    EXPECT_FALSE(files::readUnder(root, "../secret.txt", out, &error));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find("not a plain relative path"), std::string::npos) << error;
    EXPECT_FALSE(files::readUnder(root, (dir / "secret.txt").string(), out, &error));
    EXPECT_FALSE(files::readUnder(root, "art/missing.json", out, &error));
    EXPECT_FALSE(files::readUnder(root, "art/manifest.json", out, &error, 1));  // over the limit
    EXPECT_TRUE(out.empty());

    const std::string before = files::dataRoot();
    files::setDataRoot(root);
    EXPECT_TRUE(files::readData("art/manifest.json", out));
    EXPECT_EQ(files::inData("art"), root + "/art");
    EXPECT_EQ(files::inData("/abs/art"), "/abs/art");
    files::setDataRoot(before);
}

TEST_F(DataFilesTest, TheRootIsTheEnvironmentsThenTheInstalledThenTheBuildTrees) {
    // <dir>/bin/fistfall with <dir>/share/fistfall/data beside it: an installed copy.
    fs::create_directories(dir / "share/fistfall/data/art");
    std::ofstream(dir / "share/fistfall/data/art/manifest.json") << "{}";
    fs::create_directories(dir / "bin");
    fs::create_directory_symlink(dir / "root", dir / "bin/data");
    const std::string bin = (dir / "bin").string() + "/", root = (dir / "root").string();
    EXPECT_EQ(files::findDataRoot(root.c_str(), bin), root);
    EXPECT_EQ(files::findDataRoot(nullptr, bin), bin + "../share/fistfall/data");
    fs::remove_all(dir / "share");
    EXPECT_EQ(files::findDataRoot("", bin), bin + "data");
    // A root named by the environment is used as it is, so a wrong one shows in the log.
    EXPECT_EQ(files::findDataRoot("/nowhere", bin), "/nowhere");
}

}  // namespace
