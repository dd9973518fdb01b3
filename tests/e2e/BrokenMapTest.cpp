// Broken level maps through the executable: each gives one line that names the file, the object and
// the property at fault, and exit code 2; never a crash or a sanitizer report. A sound map plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../levels/FixtureMap.h"
#include "GameRun.h"

namespace fs = std::filesystem;
using namespace ff::test;

namespace {

// Each test puts a map file under a temporary folder, runs the real executable on it in a child
// process, and judges the exit code and the captured stderr. Maps come either from a FixtureMap
// that a case has altered or from raw text for files that are not maps at all. The folder is
// emptied before and after every test, while the cases inside the table test write over one Level3
// map in turn.
class BrokenMapTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("ff-maps-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The two-frame limit makes a sound map end by itself. Saves go under dir too, so TearDown
    // removes them with the maps.
    GameRun play(const std::string& mapPath) {
        return runGame({"--headless", "--data-dir", (dir / "data").string(), "--map", mapPath, "--frames", "2"});
    }
    fs::path dir;
};

// This is the control for the table below: the unaltered fixture must load, or a case there could
// fail for a reason other than its own fault.
TEST_F(BrokenMapTest, TheFixtureMapPlays) {
    FixtureMap m;
    GameRun r = play(m.write(dir, "Level3"));
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(BrokenMapTest, EachFaultIsOneClearMessageAndExitTwo) {
    struct Case {
        const char* what;
        // A null function selects the raw text instead.
        std::function<void(FixtureMap&)> breakIt;  // changes the map
        std::string text;                          // written instead of the map when set
        std::vector<std::string> message;          // every part must be in the error line
    };
    // The expected ids follow the fixture's numbering: the grunt is object 2, the door 3, and a
    // newly added point becomes 4.
    const std::vector<Case> cases = {
        {"not JSON", nullptr, "{\"type\": \"map\", ", {"Level3.tmj", "not valid JSON"}},
        {"not a map", nullptr, R"({"type": "tileset", "tiles": []})", {"Level3.tmj", "is not a Tiled map"}},
        {"unknown template",
         [](FixtureMap& m) { m.point(m.level(), "Goblin", 5, 2); },
         "",
         {"Level3.tmj", "object 4", "unknown template 'Goblin'"}},
        {"unknown property",
         [](FixtureMap& m) { m.object(m.grunt)["properties"] = {prop("sped", "float", 4.0)}; },
         "",
         {"object 2 (Enemy)", "property \"sped\" is not a property of Enemy", "speed"}},
        {"wrong property type",
         [](FixtureMap& m) { m.object(m.grunt)["properties"] = {prop("speed", "int", 4)}; },
         "",
         {"object 2 (Enemy)", "property \"speed\" is int, but Enemy's speed is float"}},
        {"value not of its declared type",
         [](FixtureMap& m) { m.object(m.grunt)["properties"] = {prop("damage", "int", "ten")}; },
         "",
         {"object 2 (Enemy)", "property \"damage\" is declared int but holds \"ten\""}},
        {"no start", [](FixtureMap& m) { m.remove(m.start); }, "", {"Level3.tmj", "has no start", "LevelManager"}},
        {"no door", [](FixtureMap& m) { m.remove(m.door); }, "", {"Level3.tmj", "has no door"}},
        {"no enemy", [](FixtureMap& m) { m.remove(m.grunt); }, "", {"Level3.tmj", "has no enemy"}},
        {"enemy not two levels below a common parent",
         [](FixtureMap& m) { m.point(m.level(), "Crab", 20, 2); },
         "",
         {"object 4 (Crab)", "two levels below one common parent"}},
        {"huge size", [](FixtureMap& m) { m.map["width"] = 100000; }, "", {"Level3.tmj", "\"width\" is 100000"}},
        {"negative size", [](FixtureMap& m) { m.map["height"] = -3; }, "", {"Level3.tmj", "\"height\" is -3"}},
        {"negative object size",
         [](FixtureMap& m) { m.object(m.door)["width"] = -20; },
         "",
         {"object 3 (Door)", "negative size"}},
        {"two objects with one id",
         [](FixtureMap& m) { m.object(m.door)["id"] = m.grunt; },
         "",
         {"Level3.tmj", "object 2 (", "its id is also object 2 ("}},
        {"reference to a missing object",
         [](FixtureMap& m) { m.object(m.grunt)["properties"] = {prop("patrol", "object", 99)}; },
         "",
         {"object 2 (Enemy)", "\"patrol\" refers to object 99"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FixtureMap m;
        std::string path;
        if (c.breakIt) {
            c.breakIt(m);
            path = m.write(dir, "Level3");
        } else {
            // Nothing has created the folder when the first text case runs, and an ofstream would
            // fail silently without it.
            fs::create_directories(dir);
            path = (dir / "Level3.tmj").string();
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before the child starts.
            std::ofstream(path) << c.text;
        }
        GameRun r = play(path);
        // A crash cannot pass as a refusal, since runGame reports death by signal as 128 plus the
        // signal number, for example 139 for a segmentation fault.
        EXPECT_EQ(r.code, 2) << r.err;
        for (const std::string& part : c.message) EXPECT_NE(r.err.find(part), std::string::npos) << r.err;
        size_t first = r.err.find("fistfall: ");
        EXPECT_NE(first, std::string::npos) << r.err;
        // If no prefix was found, first + 1 wraps to 0 and this check passes, leaving the failure
        // to the check above.
        EXPECT_EQ(r.err.find("fistfall: ", first + 1), std::string::npos) << "one message only: " << r.err;
    }
}

// SetUp has removed the folder and nothing is written here, so the path's parent is missing as
// well.
TEST_F(BrokenMapTest, AMissingMapFileIsNamed) {
    GameRun r = play((dir / "Level9.tmj").string());
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("Level9.tmj: cannot read the map file"), std::string::npos) << r.err;
}

}  // namespace
