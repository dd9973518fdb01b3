// The built fistfall executable writing its analytics: level start lines, the remote A/B test over the
// remote-config file and its delay option, and the dependency-check option.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class ExecutableAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ff-analytics-e2e-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game headless on `dir` (no shell); its output goes to files in `dir`. Returns the exit code.
    int run(std::vector<std::string> args) {
        std::vector<std::string> all = {FF_FISTFALL_EXE, "--headless", "--data-dir", dir.string()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_addopen(&fa, 1, (dir / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&fa, 2, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = 0;
        int rc = posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        if (rc != 0) return -1;
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string slurp(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<json> lines(const std::string& file) {
        std::vector<json> out;
        std::ifstream in(dir / "analytics" / file);
        for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
        return out;
    }
    int count(const std::string& file, const std::string& call, const std::string& name, const json& params) {
        int n = 0;
        for (const json& j : lines(file)) n += j["call"] == call && j["name"] == name && j["params"] == params;
        return n;
    }
    json state() {
        std::string out = slurp(dir / "stdout");
        return json::parse(out.substr(out.find('{')));
    }

    fs::path dir;
};

TEST_F(ExecutableAnalyticsTest, ALevelStartLeavesLevelStartLinesInBothServices) {
    ASSERT_EQ(run({"--scene", "Level1", "--seconds", "1"}), 0) << slurp(dir / "stderr");
    EXPECT_EQ(count("game.jsonl", "progression", "start", {{"first", "LevelStart"}, {"second", "Level1"}}), 1);
    int levelStarts = 0;
    for (const json& j : lines("metrics.jsonl"))
        levelStarts += j["call"] == "reportEvent" && j["name"] == "LevelStart" && j["params"].size() == 1 &&
                       j["params"].contains("Level1");
    EXPECT_EQ(levelStarts, 1);
}

TEST_F(ExecutableAnalyticsTest, RemoteGroupFollowsTheConfigFileAndItsDelay) {
    struct Case {
        const char* config;
        const char* delay;
        int group;
    };
    const Case cases[] = {{R"({"bg": "b"})", "0", 1},
                          {R"({"bg": "b"})", "5.5", 1},  // ready by the third retry
                          {R"({"bg": "b"})", "6.5", 0},  // the test has given up
                          {R"({"bg": "B"})", "0", 0},
                          {nullptr, "0", 0}};  // a folder where the file should be: never ready
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.config ? c.config : "a folder") + " after " + c.delay);
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.config)
            std::ofstream(dir / "remote-config.json") << c.config;
        else
            fs::create_directories(dir / "remote-config.json");
        ASSERT_EQ(run({"--remote-config-delay", c.delay, "--seconds", "8", "--dump-state"}), 0)
            << slurp(dir / "stderr");
        EXPECT_EQ(state().value("B", -1), c.group);
        if (!c.config) {
            const std::string log = slurp(dir / "log.txt");
            size_t mentions = 0;
            for (size_t at = 0; (at = log.find("remote-config.json", at)) != std::string::npos; ++at) ++mentions;
            EXPECT_EQ(mentions, 1u) << log;
        }
    }
}

TEST_F(ExecutableAnalyticsTest, MeasurementStatusOptionDecidesTheCollectionSwitch) {
    ASSERT_EQ(run({"--measurement-status", "UnavailableMissing", "--seconds", "1"}), 0) << slurp(dir / "stderr");
    EXPECT_NE(slurp(dir / "log.txt").find("Could not resolve all Firebase dependencies: UnavailableMissing\n"),
              std::string::npos);
    EXPECT_EQ(count("measurement.jsonl", "setCollectionEnabled", "", {{"enabled", true}}), 0);

    fs::remove_all(dir);
    fs::create_directories(dir);
    // The check answers from a worker thread in wall-clock time while headless frames run as fast as
    // they can: give the run enough frames that a loaded machine still sees the answer.
    ASSERT_EQ(run({"--seconds", "30"}), 0) << slurp(dir / "stderr");  // default: available
    EXPECT_EQ(count("measurement.jsonl", "setCollectionEnabled", "", {{"enabled", true}}), 1);

    // A run too short for the answer to come while it runs still records what the answer does, on
    // every start.
    for (int start = 1; start <= 2; ++start) {
        ASSERT_EQ(run({"--frames", "1"}), 0) << slurp(dir / "stderr");
        EXPECT_EQ(count("measurement.jsonl", "setCollectionEnabled", "", {{"enabled", true}}), 1 + start);
    }

    EXPECT_EQ(run({"--measurement-status", "Sometimes"}), 2);
    EXPECT_EQ(run({"--remote-config-delay", "-1"}), 2);
}

}  // namespace
