// The fistfall executable end to end: fresh start, memory gate, durability, scripted input, errors.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "GameRun.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "content/SkinCatalogue.h"

namespace fs = std::filesystem;
using ff::test::GameRun;
using ff::test::runGame;
using nlohmann::json;

namespace {

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("ff-e2e-" + std::to_string(getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    std::vector<std::string> base() { return {"--headless", "--data-dir", dataDir.string()}; }
    // A headless run of a scene with scripted input that dumps the scene on exit.
    GameRun runScript(const char* scene, const char* seconds, const fs::path& script) {
        auto args = base();
        for (auto a : {"--scene", scene, "--dump-scene", "--seconds", seconds, "--input"}) args.push_back(a);
        args.push_back(script.string());
        return runGame(args);
    }
    json stateOf(const GameRun& r) {
        auto first = r.out.find('{');
        EXPECT_NE(first, std::string::npos) << r.out << r.err;
        return json::parse(r.out.substr(first, r.out.find('\n', first) - first));
    }
    fs::path dataDir;
};

TEST_F(ExecutableTest, FreshStartWritesExactlyTheFirstRunKeysAndASecondStartChangesNone) {
    auto args = base();
    for (auto a : {"--seconds", "2", "--dump-state"}) args.push_back(a);
    GameRun first = runGame(args);
    ASSERT_EQ(first.code, 0) << first.err;
    // The privacy notice accepts itself ("PP") when the menu is built.
    json expected = {{"First", 1},      {"Coin", 500},        {"LevelComp", 1},  {"Level1", 1},
                     {"Skin0", 1},      {"UpdCoin", 25},      {"HpObtain", 200}, {"AtkObtain", 25},
                     {"SkillLevel", 1}, {"FirstMainMenu", 1}, {"PP", 1}};
    EXPECT_EQ(stateOf(first), expected);

    GameRun second = runGame(args);
    ASSERT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(stateOf(second), expected);
}

TEST_F(ExecutableTest, MemoryGateAt1049MB) {
    struct Case {
        const char* mb;
        bool reachesMenu;
    };
    for (Case c : {Case{"1048", false}, Case{"1049", true}}) {
        fs::remove_all(dataDir);
        auto args = base();
        for (auto a : {"--seconds", "1", "--dump-state", "--dump-scene", "--memory-mb"}) args.push_back(a);
        args.push_back(c.mb);
        GameRun r = runGame(args);
        ASSERT_EQ(r.code, 0) << r.err;
        json state = stateOf(r);
        EXPECT_EQ(state.contains("First"), c.reachesMenu) << c.mb;
        auto sceneLine = r.out.substr(r.out.find('\n') + 1);
        EXPECT_EQ(json::parse(sceneLine)["scene"], c.reachesMenu ? "MainMenu" : "Splash") << c.mb;
    }
}

TEST_F(ExecutableTest, AValueSetJustBeforeSigkillIsThereOnTheNextStart) {
    fs::create_directories(dataDir);
    pid_t pid = fork();
    if (pid == 0) {
        std::string exe = FF_FISTFALL_EXE, dd = dataDir.string();
        freopen("/dev/null", "w", stdout);
        freopen("/dev/null", "w", stderr);
        execl(exe.c_str(), exe.c_str(), "--headless", "--data-dir", dd.c_str(), "--scene", "Level1", "--set",
              "Coin=777", "--seconds", "100000", static_cast<char*>(nullptr));
        _exit(127);
    }
    // The log says when the scene has started, which is after --set has been written.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    bool started = false;
    while (!started && std::chrono::steady_clock::now() < deadline) {
        std::ifstream log(dataDir / "log.txt");
        std::string all((std::istreambuf_iterator<char>(log)), {});
        started = all.find("Started in scene Level1") != std::string::npos;
        if (!started) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(started);
    ASSERT_TRUE(WIFSIGNALED(status));
    auto args = base();
    for (auto a : {"--frames", "1", "--scene", "Level1", "--dump-state"}) args.push_back(a);
    GameRun r = runGame(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(stateOf(r)["Coin"], 777);
}

TEST_F(ExecutableTest, ScriptedInputWalksThePlayerInLevel1) {
    fs::create_directories(dataDir);
    fs::path script = dataDir / "walk.txt";
    std::ofstream(script) << "# walk right for one second\n0.5 hold right\n1.5 release\n";
    GameRun r = runScript("Level1", "2", script);
    ASSERT_EQ(r.code, 0) << r.err;
    json scene = json::parse(r.out);
    EXPECT_EQ(scene["scene"], "Level1");
    bool found = false;
    for (auto& o : scene["objects"])
        if (o["name"] == "Player") {
            found = true;
            EXPECT_EQ(o["tag"], "Player");
            EXPECT_NEAR(o["x"].get<double>(), 12.5, 0.3);
        }
    EXPECT_TRUE(found);
}

// Scripted clicks are pointer taps: they reach a switch as well as a button, but only one on screen.
// The sound switch opens on; switched off it stores Sound = 1.
TEST_F(ExecutableTest, ScriptedClicksTapWhatIsOnScreen) {
    struct Case {
        const char* script;
        bool switchedOff;
    };
    for (Case c :
         {Case{"0.2 click SettingsBtn\n0.5 click SoundToggle\n", true}, Case{"0.5 click SoundToggle\n", false}}) {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        fs::path script = dataDir / "clicks.txt";
        std::ofstream(script) << c.script;
        auto args = base();
        for (auto a : {"--scene", "MainMenu", "--seconds", "1", "--dump-state", "--input"}) args.push_back(a);
        args.push_back(script.string());
        GameRun r = runGame(args);
        ASSERT_EQ(r.code, 0) << r.err;
        json state = stateOf(r);
        EXPECT_EQ(state.contains("Sound") && state["Sound"] == 1, c.switchedOff) << c.script;
        std::ifstream logFile(dataDir / "log.txt");
        std::string log(std::istreambuf_iterator<char>(logFile), {});
        EXPECT_EQ(log.find("no button 'SoundToggle' to press") == std::string::npos, c.switchedOff) << c.script;
    }
}

// The scripted fights in the fight scene: the fighter beats the first grunt with the combo; left alone
// beside it, the fighter is beaten and the revive offer opens.
TEST_F(ExecutableTest, ScriptedFightsEndAsTheirScriptsSay) {
    const fs::path scripts = fs::path(__FILE__).parent_path() / "scripts";
    struct Case {
        const char* script;
        const char* seconds;
        bool gruntBeaten, reviveOffered;
    };
    for (Case c : {Case{"kill_grunt.txt", "4.5", true, false}, Case{"grunt_wins.txt", "29", false, true}}) {
        fs::remove_all(dataDir);
        GameRun r = runScript("FightTest", c.seconds, scripts / c.script);
        ASSERT_EQ(r.code, 0) << r.err;
        json scene = json::parse(r.out);
        bool player = false, revive = false;
        std::optional<double> gruntY;
        for (auto& o : scene["objects"]) {
            player |= o["name"] == "Player";
            revive |= o["name"] == "RevivePanel";
            if (o["name"] == "Enemy") gruntY = o["y"].get<double>();
        }
        EXPECT_TRUE(player) << c.script;
        EXPECT_EQ(revive, c.reviveOffered) << c.script;
        if (c.gruntBeaten) {
            // A beaten enemy is thrown off the field.
            ASSERT_TRUE(gruntY) << c.script;
            EXPECT_LT(*gruntY, -5) << c.script;
        } else {
            // The winner is put away while the revive offer is open.
            EXPECT_FALSE(gruntY) << c.script;
        }
    }
}

// The quality switcher that F1 shows is there in whatever scene the run is in, across scene loads too
// (the splash loads the main menu), and only once.
TEST_F(ExecutableTest, TheDebugOverlayIsInEveryScene) {
    struct Case {
        const char* scene;
        const char* seconds;
        const char* shown;
    };
    for (Case c : {Case{"Splash", "4", "MainMenu"}, Case{"Level1", "0.5", "Level1"}}) {
        fs::remove_all(dataDir);
        auto args = base();
        for (auto a : {"--scene", c.scene, "--seconds", c.seconds, "--dump-scene"}) args.push_back(a);
        GameRun r = runGame(args);
        ASSERT_EQ(r.code, 0) << r.err;
        json scene = json::parse(r.out);
        EXPECT_EQ(scene["scene"], c.shown);
        int overlays = 0;
        for (auto& o : scene["objects"]) overlays += o["name"] == "DebugOverlay";
        EXPECT_EQ(overlays, 1) << c.scene;
    }
}

// The ranged weapons and the chest in the fight scene: both pickups taken (hidden), the grunt shot
// dead with the gun and the exploding enemy with arrows (beaten enemies are thrown off the field), the
// chest's coins let out.
TEST_F(ExecutableTest, ScriptedRunTakesTheGunAndTheBowKillsWithBothAndOpensTheChest) {
    const fs::path script = fs::path(__FILE__).parent_path() / "scripts" / "guns_bow_chest.txt";
    GameRun r = runScript("FightTest", "10.2", script);
    ASSERT_EQ(r.code, 0) << r.err;
    json scene = json::parse(r.out);
    std::map<std::string, std::pair<double, double>> at;  // active objects by name: x, y
    for (auto& o : scene["objects"]) at[o["name"].get<std::string>()] = {o["x"].get<double>(), o["y"].get<double>()};
    EXPECT_FALSE(at.count("GunPickup"));
    EXPECT_FALSE(at.count("BowPickup"));
    // A beaten enemy is thrown off its patrol (its post ± 4) or off the field, or is gone.
    auto beaten = [&](const char* name, double post) {
        auto it = at.find(name);
        return it == at.end() || it->second.second < -1 || std::abs(it->second.first - post) > 8;
    };
    EXPECT_TRUE(beaten("Enemy", 14)) << "the grunt, shot with the gun";
    EXPECT_TRUE(beaten("BlastEnemy", 42)) << "the exploding enemy, shot with arrows";
    EXPECT_FALSE(beaten("Crab", 28)) << "the arrows flew over the low crab";
    EXPECT_TRUE(at.count("CoinsEmitter")) << "the chest opened";
    EXPECT_TRUE(at.count("Player"));
}

TEST_F(ExecutableTest, APaidSwordComesOnlyWithAVideoWatchedToTheEnd) {
    const fs::path script = fs::path(__FILE__).parent_path() / "scripts" / "paid_sword.txt";
    struct Case {
        std::vector<std::string> ads;
        bool sword;
    } cases[] = {{{"--ads", "fill"}, true},
                 {{"--ads", "fill", "--ads-watch", "early"}, false},
                 {{"--ads", "nofill"}, false},
                 {{"--ads", "offline"}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads[1] + (c.ads.size() > 2 ? " early" : ""));
        fs::remove_all(dataDir);
        auto args = base();
        for (auto a : {"--scene", "FightTest", "--dump-scene", "--seconds", "4", "--input"}) args.push_back(a);
        args.push_back(script.string());
        args.insert(args.end(), c.ads.begin(), c.ads.end());
        GameRun r = runGame(args);
        ASSERT_EQ(r.code, 0) << r.err;
        bool sword = false, offerOpen = false;
        json scene = json::parse(r.out);
        for (auto& o : scene["objects"]) {
            sword |= o["name"] == "SwordWeapon";
            offerOpen |= o["name"] == "ForSwordPop";
        }
        EXPECT_EQ(sword, c.sword);
        EXPECT_EQ(offerOpen, !c.sword) << "the offer stays open to try again";
    }
}

TEST_F(ExecutableTest, AReturnFromTheBackgroundShowsTheAppOpenAdOnce) {
    const fs::path script = fs::path(__FILE__).parent_path() / "scripts" / "background_return.txt";
    auto args = base();
    for (auto a : {"--scene", "MainMenu", "--seconds", "6", "--input"}) args.push_back(a);
    args.push_back(script.string());
    GameRun r = runGame(args);
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(dataDir / "log.txt");
    std::string log(std::istreambuf_iterator<char>(in), {});
    auto count = [&](const std::string& line) {
        int n = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("Displayed app open ad"), 1) << "none at the first start, one on the return";
    EXPECT_EQ(count("Closed app open ad"), 1);
}

// Scripted clicks through the main menu, on an installed game (the first run has filled the state in).
TEST_F(ExecutableTest, ScriptedMenuRunsStartALevelBuyAnUpgradeAndBuyASkin) {
    const fs::path scripts = fs::path(__FILE__).parent_path() / "scripts";
    const int skinPrice = ff::skinPrices()[4];
    struct Case {
        const char* script;
        std::vector<std::string> sets;
        json expect;  // saved keys that must hold afterwards
        const char* scene;
    };
    const Case cases[] = {
        {"menu_start_level1.txt", {}, {{"Coin", 500}}, "Level1"},
        {"menu_buy_upgrade.txt",
         {},
         {{"Coin", 475}, {"UpdCoin", 75}, {"HpObtain", 225}, {"AtkObtain", 30}, {"Filler", 0.25}},
         "MainMenu"},
        {"menu_buy_skin.txt",
         {"Coin=" + std::to_string(skinPrice)},
         {{"Coin", 0}, {"Skin4", 1}, {"SelectedSkin", 4}},
         "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all(dataDir);
        auto install = base();
        for (auto a : {"--scene", "MainMenu", "--frames", "2"}) install.push_back(a);
        ASSERT_EQ(runGame(install).code, 0);
        auto args = base();
        for (auto a : {"--scene", "MainMenu", "--seconds", "1.5", "--dump-state", "--dump-scene", "--input"})
            args.push_back(a);
        args.push_back((scripts / c.script).string());
        for (auto& kv : c.sets) {
            args.push_back("--set");
            args.push_back(kv);
        }
        GameRun r = runGame(args);
        ASSERT_EQ(r.code, 0) << r.err;
        json state = stateOf(r);
        for (auto& [key, value] : c.expect.items()) EXPECT_EQ(state[key], value) << key;
        auto sceneAt = r.out.find("{\"objects\"");
        ASSERT_NE(sceneAt, std::string::npos);
        EXPECT_EQ(json::parse(r.out.substr(sceneAt))["scene"], c.scene);
    }
}

TEST_F(ExecutableTest, BenchPrintsFrameStatistics) {
    auto args = base();
    for (auto a : {"--scene", "Level1", "--frames", "30", "--bench"}) args.push_back(a);
    GameRun r = runGame(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("bench Level1: 30 frames, mean"), std::string::npos) << r.out;
}

TEST_F(ExecutableTest, BadArgumentsAreOneLineErrorsWithExitTwo) {
    fs::create_directories(dataDir);
    fs::path badScript = dataDir / "bad.txt";
    std::ofstream(badScript) << "0.5 hold up\n";
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "abc"},
        {"--no-such-option"},
        {"--input", (dataDir / "missing.txt").string()},
        {"--input", badScript.string()},
        {"--scene", "Level99"},
        {"--set", "NotAKey=1"},
        {"--set", "Coin=lots"},
        {"--set", "Coin"},
        {"--memory-mb", "-5"},
        {"--record", "x.txt"},
        {"--ads", "sometimes"},
        {"--ads-watch", "half"},
    };
    for (auto& extra : cases) {
        auto args = base();
        args.insert(args.end(), extra.begin(), extra.end());
        GameRun r = runGame(args);
        EXPECT_EQ(r.code, 2) << extra[0];
        EXPECT_FALSE(r.err.empty()) << extra[0];
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << extra[0] << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << extra[0];
    }
}

}  // namespace
