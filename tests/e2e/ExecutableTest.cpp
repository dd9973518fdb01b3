// The fistfall executable end to end: fresh start, memory gate, durability, scripted input, errors.
#include <signal.h>
#include <sys/wait.h>

#include "GameRun.h"

#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <thread>

#include "content/SkinCatalogue.h"
#include "platform/maps.h"
#include "tests/e2e/GameRun.h"

namespace {

using namespace ff::test;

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
              "Coin=777", "--seconds", "3600", static_cast<char*>(nullptr));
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
    // One second at the fighter's 12.5 units/s from where the map starts it.
    ff::maps::MapData map;
    std::string error;
    ASSERT_TRUE(ff::maps::loadMap(std::string(FF_DATA_DIR) + "/maps/Level1.tmj", map, error)) << error;
    float startX = 0;
    for (const auto& l : map.layers)
        for (const auto& o : l.objects)
            if (o.cls == "LevelManager") startX = o.pos.x;
    bool found = false;
    for (auto& o : scene["objects"])
        if (o["name"] == "Player") {
            found = true;
            EXPECT_EQ(o["tag"], "Player");
            EXPECT_NEAR(o["x"].get<double>(), startX + 12.5, 0.3);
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

// A run's recorded input replays it bit for bit: the same seed and input give the same state hash run
// after run, and the recording, played back, reaches the same state (scripted keys, menu taps through a
// scene change, and the built-in bot's winning runs of two levels, which the replay wins at the same frame).
TEST_F(ExecutableTest, RecordedRunsReplayToTheSameStateHash) {
    const fs::path scripts = fs::path(__FILE__).parent_path() / "scripts";
    const fs::path level1 = fs::path(FF_SOURCE_DIR) / "tools" / "determinism" / "level1_fight.txt";
    struct Case {
        const char* scene;
        const char* seconds;
        std::string input;  // empty: the bot plays, to the level's end
    };
    const Case cases[] = {
        {"FightTest", "6", (scripts / "kill_grunt.txt").string()},
        {"Level1", "9", level1.string()},
        {"MainMenu", "4", (scripts / "menu_start_level1.txt").string()},
        {"FightTest", "120", ""},
        {"Level1", "120", ""},
    };
    auto hashOf = [](const GameRun& r) {
        auto at = r.out.find("state-hash ");
        return at == std::string::npos ? std::string() : r.out.substr(at, 27);
    };
    auto outcomeOf = [](const GameRun& r) { return r.out.substr(0, r.out.find('\n')); };
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    for (const Case& c : cases) {
        std::vector<std::string> hashes, outcomes;
        std::vector<std::string> recordings;
        for (int run = 0; run < 3; ++run) {
            fs::remove_all(dataDir);
            fs::create_directories(dataDir);
            fs::path record = dataDir.string() + "-rec" + std::to_string(run) + ".txt";
            auto args = base();
            for (auto a : {"--seed", "7", "--scene", c.scene, "--seconds", c.seconds, "--state-hash"})
                args.push_back(a);
            if (c.input.empty()) args.push_back("--until-level-end");
            // Runs 0 and 1 play the script (or the bot) and record; run 2 plays run 0's recording.
            if (run < 2) {
                args.insert(args.end(), {"--record", record.string()});
                if (c.input.empty())
                    args.push_back("--autoplay");
                else
                    args.insert(args.end(), {"--input", c.input});
            } else {
                args.insert(args.end(), {"--input", dataDir.string() + "-rec0.txt"});
            }
            GameRun r = runGame(args);
            ASSERT_EQ(r.code, 0) << c.scene << " run " << run << ": " << r.err;
            hashes.push_back(hashOf(r));
            outcomes.push_back(outcomeOf(r));
            if (run < 2) recordings.push_back(slurp(record));
        }
        for (int run = 0; run < 3; ++run) fs::remove(dataDir.string() + "-rec" + std::to_string(run) + ".txt");
        ASSERT_FALSE(hashes[0].empty()) << c.scene;
        EXPECT_EQ(hashes[1], hashes[0]) << c.scene << ": the same run twice";
        EXPECT_EQ(hashes[2], hashes[0]) << c.scene << ": the recording played back";
        EXPECT_EQ(recordings[1], recordings[0]) << c.scene;
        if (c.input.empty()) {
            EXPECT_EQ(outcomes[0].rfind("level " + std::string(c.scene) + ": win, ", 0), 0u) << outcomes[0];
            EXPECT_EQ(outcomes[2], outcomes[0]) << c.scene << ": the replay wins at the same frame";
        }
        EXPECT_GT(std::count(recordings[0].begin(), recordings[0].end(), '\n'), 2) << c.scene << recordings[0];
    }
}

// The splash hands over to the menu at once; the run keeps one set of ad services all the same, so an
// app-open ad's close does not bring up another one, on the first start or the second.
TEST_F(ExecutableTest, TheSplashAndTheMenuShareOneAppOpenAdService) {
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        GameRun r = runGame(with({"--seconds", "20", "--dump-scene"}));
        ASSERT_EQ(r.code, 0) << r.err;
        auto sceneAt = r.out.find("{\"objects\"");
        ASSERT_NE(sceneAt, std::string::npos);
        const json scene = json::parse(r.out.substr(sceneAt));
        int services = 0;
        for (auto& o : scene["objects"]) services += o["name"] == "AdServices";
        EXPECT_EQ(services, 1);
        size_t shown = 0;
        for (auto at = r.err.find("Displayed app open ad"); at != std::string::npos;
             at = r.err.find("Displayed app open ad", at + 1))
            ++shown;
        EXPECT_LE(shown, 1u);
    }
}

TEST_F(ExecutableTest, BenchPrintsFrameStatistics) {
    auto args = base();
    for (auto a : {"--scene", "Level1", "--frames", "30", "--bench"}) args.push_back(a);
    GameRun r = runGame(args);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("bench Level1: 30 frames, mean"), std::string::npos) << r.out;
}

TEST_F(ExecutableTest, BadArgumentsAreOneLineErrorsInWordsWithExitTwo) {
    fs::create_directories(dataDir);
    fs::path badScript = dataDir / "bad.txt";
    std::ofstream(badScript) << "0.5 hold up\n";
    struct Case {
        std::vector<std::string> extra;
        const char* says;  // in the message
    };
    const Case cases[] = {
        {{"--frames", "abc"}, "--frames"},
        {{"--no-such-option"}, "--no-such-option"},
        {{"--input", (dataDir / "missing.txt").string()}, "missing.txt"},
        {{"--input", dataDir.string()}, "folder"},
        {{"--input", badScript.string()}, "bad.txt"},
        {{"--scene", "Level99"}, "Level99"},
        {{"--set", "NotAKey=1"}, "NotAKey"},
        {{"--set", "Coin=lots"}, "whole number"},
        {{"--set", "Coin=1.5"}, "whole number"},
        {{"--set", "Filler=half"}, "decimal"},
        {{"--set", "Coin"}, "KEY=VALUE"},
        {{"--memory-mb", "-5"}, "1 or more"},
        {{"--memory-mb", "0"}, "1 or more"},
        {{"--seconds", "-1"}, "from 0 to 3600"},
        {{"--seconds", "nan"}, "from 0 to 3600"},
        {{"--seconds", "1e308"}, "from 0 to 3600"},
        {{"--frames", "9223372036854775807"}, "from 0 to 216000"},
        {{"--frames", "1.5"}, "whole number"},
        {{"--ads-latency", "-1"}, "from 0 to 3600"},
        {{"--screenshot", (dataDir / "no-such-folder" / "shot.png").string()}, "shot.png"},
        {{"--screenshot", dataDir.string()}, "folder"},
        {{"--record", (dataDir / "no" / "such" / "folder.txt").string()}, "folder.txt"},
        {{"--ads", "sometimes"}, "--ads"},
        {{"--ads-watch", "half"}, "--ads-watch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra[0] + " " + (c.extra.size() > 1 ? c.extra[1] : ""));
        GameRun r = runGame(with(c.extra));
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("e+"), std::string::npos) << "bounds in words, not in floating point: " << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    // An empty data folder is not the default one: the player's real save is never touched by it.
    const fs::path home = dataDir / "home";
    GameRun r = runGame({"--headless", "--data-dir", "", "--frames", "1"}, {.env = {{"XDG_DATA_HOME", home.string()}}});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(home));
}

TEST_F(ExecutableTest, HelpPromisesOnlyWhatWorks) {
    GameRun r = runGame({"--help"});
    ASSERT_EQ(r.code, 0);
    // An option's entry runs to the next option's line (long entries wrap).
    auto entry = [&](const std::string& option) {
        auto at = r.out.find("\n  " + option);
        EXPECT_NE(at, std::string::npos) << option;
        return at == std::string::npos ? std::string() : r.out.substr(at, r.out.find("\n  --", at + 1) - at);
    };
    // Every option the help lists works now; none may still say otherwise.
    for (const char* option : {"--record", "--autoplay", "--screenshot", "--ads", "--map", "--state-hash"})
        EXPECT_EQ(entry(option).find("not available"), std::string::npos) << entry(option);
}

}  // namespace
