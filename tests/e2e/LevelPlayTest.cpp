// Every shipped map played to the end by the built-in bot, headless through the executable: the win
// panel opens within the time the map allows, and the saved progress moves as the door says (a
// numbered level unlocks the next one and, after the levels that lead to them, a boss level; a boss
// level and the fight scene save no progress).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameRun.h"
#include "progress/SaveKeys.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace ff;
using namespace ff::test;

namespace {

constexpr double kDefaultTimeLimit = 240;  // game seconds, for a map that declares none
// Finishing the level before one of these unlocks the boss level: {level reached, boss}.
constexpr struct { int level, boss; } kBossUnlocks[] = {{8, 1}, {12, 2}, {20, 3}, {24, 4}};

std::vector<std::string> shippedMaps() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::path(FF_DATA_DIR) / "maps"))
        if (e.path().extension() == ".tmj") names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

double timeLimitOf(const std::string& name) {
    std::ifstream in(fs::path(FF_DATA_DIR) / "maps" / (name + ".tmj"));
    json map = json::parse(in);
    for (const json& p : map.value("properties", json::array()))
        if (p.value("name", "") == "timeLimit") return p["value"].get<double>();
    return kDefaultTimeLimit;
}

// "Level7" gives 7; anything else 0.
int levelNumber(const std::string& name) {
    const std::string prefix = "Level";
    if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size()) return 0;
    const std::string digits = name.substr(prefix.size());
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) return 0;
    return std::stoi(digits);
}

class LevelPlayTest : public ::testing::TestWithParam<std::string> {};

TEST_P(LevelPlayTest, TheBotWinsItWithinItsTimeAndTheDoorSavesTheProgress) {
    const std::string name = GetParam();
    const int n = levelNumber(name);
    const double limit = timeLimitOf(name);
    fs::path dir = fs::temp_directory_path() / ("ff-level-play-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    std::vector<std::string> args{
        "--headless",        "--data-dir", dir.string(),          "--scene",     name, "--autoplay",
        "--until-level-end", "--seconds",  std::to_string(limit), "--dump-state"};
    if (n > 0) {
        // A player who has come this far: the level is the one to finish next.
        args.insert(args.end(), {"--set", "LevelComp=" + std::to_string(n), "--set", levelKey(n) + "=1"});
    }
    GameRun r = runGame(args);
    fs::remove_all(dir);
    ASSERT_EQ(r.code, 0) << r.err;
    const auto nl = r.out.find('\n');
    ASSERT_NE(nl, std::string::npos) << r.out;
    const std::string outcome = r.out.substr(0, nl);
    EXPECT_EQ(outcome.rfind("level " + name + ": win, ", 0), 0u) << outcome << " (time limit " << limit << " s)";
    const json state = json::parse(r.out.substr(nl + 1, r.out.find('\n', nl + 1) - nl - 1));

    if (n == 0) {
        EXPECT_EQ(state["LevelComp"], 1) << "no progress from " << name;
        EXPECT_FALSE(state.contains("Level2"));
        for (int b = keys::kFirstBossLevel; b <= keys::kLastBossLevel; ++b)
            EXPECT_FALSE(state.contains(bossLevelKey(b))) << bossLevelKey(b);
        return;
    }
    if (n == keys::kLastLevel) {
        EXPECT_EQ(state["LevelComp"], n) << "the last level has no next one";
        return;
    }
    EXPECT_EQ(state["LevelComp"], n + 1);
    EXPECT_EQ(state[levelKey(n + 1)], 1);
    for (auto u : kBossUnlocks) {
        const bool unlocked = u.level == n || u.level == n + 1;  // the only level keys this save holds
        EXPECT_EQ(state.contains(bossLevelKey(u.boss)), unlocked) << bossLevelKey(u.boss);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedMaps, LevelPlayTest, ::testing::ValuesIn(shippedMaps()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
