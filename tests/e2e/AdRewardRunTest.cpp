// Level1 through the executable with the simulated ad networks answering in each way: the revive offer
// and the win panel's double coins pay only for a video watched to the end.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace ff::test;

namespace {

const fs::path kScripts = fs::path(__FILE__).parent_path() / "scripts";

class AdRewardRunTest : public ExecutableTest {};

// The fighter takes the checkpoint, dies to the last grunt and presses REVIVE 1.5 s into the offer.
TEST_F(AdRewardRunTest, AWatchedVideoRevivesTheFighterAtTheCheckpointAndTheLevelGoesOn) {
    const fs::path script = kScripts / "level1_revive.txt";

    // Just after the video: one fighter, at the checkpoint, at full health, the grunt back in play.
    RunDump back = playDumped("Level1", script, "100", {"--ads", "fill"});
    auto players = back.tagged("Player");
    ASSERT_EQ(players.size(), 1u);
    const json* checkpoint = back.named("CheckPoint");
    ASSERT_NE(checkpoint, nullptr);
    EXPECT_LT(std::abs(players[0]["x"].get<float>() - (*checkpoint)["x"].get<float>()), 1.5f);
    EXPECT_FLOAT_EQ(back.health(), 1.0f);
    EXPECT_EQ(back.tagged("Enemy").size(), 1u);
    EXPECT_FALSE(back.has("RevivePanel"));
    EXPECT_FALSE(back.has("LosePanel"));

    // The same fighter then beats the grunt and walks into the door.
    RunDump end = playDumped("Level1", script, "135", {"--ads", "fill"});
    EXPECT_TRUE(end.has("WinPanel"));
    EXPECT_FALSE(end.has("LosePanel"));
    EXPECT_EQ(end.tagged("Player").size(), 1u);
    EXPECT_EQ(end.state["LevelComp"], 2);
}

TEST_F(AdRewardRunTest, NoRevivePaysWithoutAVideoWatchedToTheEnd) {
    struct Case {
        const char* what;
        std::vector<std::string> ads;
    };
    for (const Case& c : {Case{"closed early", {"--ads", "fill", "--ads-watch", "early"}},
                          Case{"no fill", {"--ads", "nofill"}}, Case{"offline", {"--ads", "offline"}}}) {
        SCOPED_TRACE(c.what);
        RunDump o = playDumped("Level1", kScripts / "level1_revive.txt", "110", c.ads);
        EXPECT_TRUE(o.has("LosePanel"));
        EXPECT_FALSE(o.has("WinPanel"));
        auto players = o.tagged("Player");
        ASSERT_EQ(players.size(), 1u);  // the fallen fighter, where it fell
        EXPECT_FLOAT_EQ(o.health(), 0.0f);
        EXPECT_EQ(o.state["LevelComp"], 1);
    }
}

// The win panel credits the level's coins when it opens; the double-coins video, pressed once the
// panel's interstitial has closed, adds twice that again.
TEST_F(AdRewardRunTest, TheDoubleCoinsVideoAddsTwiceTheLevelsCoinsOnlyWhenWatched) {
    const fs::path script = dataDir.parent_path() / ("ff-double-" + std::to_string(getpid()) + ".txt");
    {
        std::ifstream win(kScripts / "level1_win.txt");
        std::ofstream out(script);
        out << win.rdbuf() << "\n105.00 click DoubleBtn\n";
    }
    constexpr int kStart = 500;
    RunDump declined = playDumped("Level1", script, "115", {"--ads", "fill", "--ads-watch", "early"});
    ASSERT_TRUE(declined.has("WinPanel"));
    const int credit = declined.state["Coin"].get<int>() - kStart;
    EXPECT_GT(credit, 0);
    EXPECT_EQ(credit % 10, 0);  // 10 a coin

    struct Case {
        const char* what;
        std::vector<std::string> ads;
        int times;
    };
    for (const Case& c : {Case{"watched", {"--ads", "fill"}, 3}, Case{"no fill", {"--ads", "nofill"}, 1},
                          Case{"offline", {"--ads", "offline"}, 1}}) {
        SCOPED_TRACE(c.what);
        RunDump o = playDumped("Level1", script, "115", c.ads);
        ASSERT_TRUE(o.has("WinPanel"));
        EXPECT_EQ(o.state["Coin"], kStart + c.times * credit);
    }
    fs::remove(script);
}

}  // namespace
