// Level1 played through the executable with scripted input: a win (every grunt beaten, their coins
// picked up, the door walked into) and a loss (the revive offer left to run out). Both end panels
// credit 10 coins per coin picked up, and only the win advances the saved progress. The scripts are
// timed to the layout of maps/Level1.tmj here, played as the scene Level1.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace ff::test;

namespace {

TEST(LevelRunTest, Level1EndsOnTheWinOrTheLosePanelWithTheCoinsCredited) {
    struct Case {
        const char* script;
        const char* seconds;
        int coinsThrown;  // by the grunts the script beats: 3, 4 and 5
        const char* panel;
        int levelComp;
    };
    const fs::path scripts = fs::path(__FILE__).parent_path() / "scripts";
    for (Case c :
         {Case{"level1_win.txt", "100", 12, "WinPanel", 2}, Case{"level1_lose.txt", "90", 3, "LosePanel", 1}}) {
        SCOPED_TRACE(c.script);
        fs::path dir = fs::temp_directory_path() / ("ff-level-run-" + std::to_string(getpid()));
        fs::remove_all(dir);
        const std::string map = (fs::path(__FILE__).parent_path() / "maps" / "Level1.tmj").string();
        GameRun r = runGame({"--headless", "--data-dir", dir.string(), "--map", map, "--seconds", c.seconds,
                             "--dump-state", "--dump-scene", "--input", (scripts / c.script).string()});
        fs::remove_all(dir);
        ASSERT_EQ(r.code, 0) << r.err;
        auto nl = r.out.find('\n');
        json state = json::parse(r.out.substr(0, nl)), scene = json::parse(r.out.substr(nl + 1));
        int left = 0;
        bool panel = false;
        for (auto& o : scene["objects"]) {
            left += o["tag"] == "Coins";
            panel |= o["name"] == c.panel;
        }
        const int picked = c.coinsThrown - left;
        EXPECT_GT(picked, 0);
        EXPECT_TRUE(panel);
        EXPECT_EQ(state["Coin"], 500 + 10 * picked);
        EXPECT_EQ(state["LevelComp"], c.levelComp);
        EXPECT_EQ(state.contains("Level2"), c.levelComp == 2);
    }
}

}  // namespace
