// Starting the built fistfall executable from a test: its exit code and output, a fresh data folder per
// test, the saved state it prints.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ff::test {

namespace fs = std::filesystem;
using nlohmann::json;

struct GameRun {
    int code = -1;
    std::string out, err;
};

// How the child is started: extra environment, and (when we are root) as the unprivileged "nobody",
// for whom file modes hold.
struct ChildSetup {
    std::map<std::string, std::string> env;
    bool unprivileged = false;
};

inline constexpr uid_t kNobody = 65534;

inline std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs the game with arguments (no shell), capturing stdout and stderr.
inline GameRun runGame(const std::vector<std::string>& args, const ChildSetup& setup = {}) {
    fs::path dir = fs::temp_directory_path() / ("ff-e2e-out-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string outPath = (dir / "out").string(), errPath = (dir / "err").string();
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        std::string exe = FF_FISTFALL_EXE;
        argv.push_back(exe.data());
        std::vector<std::string> copy = args;
        for (auto& a : copy) argv.push_back(a.data());
        argv.push_back(nullptr);
        freopen(outPath.c_str(), "w", stdout);
        freopen(errPath.c_str(), "w", stderr);
        unsetenv("DISPLAY");
        for (const auto& [name, value] : setup.env) setenv(name.c_str(), value.c_str(), 1);
        if (setup.unprivileged && geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(126);
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    GameRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}

// What a run with --dump-state and --dump-scene printed: the saved state and the active objects.
struct RunDump {
    json state = json::object(), scene = json{{"objects", json::array()}};

    const json* named(const std::string& name) const {
        for (auto& o : scene["objects"])
            if (o["name"] == name) return &o;
        return nullptr;
    }
    bool has(const std::string& name) const { return named(name) != nullptr; }
    std::vector<json> tagged(const std::string& tag) const {
        std::vector<json> out;
        for (auto& o : scene["objects"])
            if (o["tag"] == tag) out.push_back(o);
        return out;
    }
    // The fighter's health bar, 0 to 1 (-1 when there is none).
    float health() const {
        const json* fill = named("HealthFill");
        return fill ? fill->value("fill", -1.0f) : -1.0f;
    }
};

inline RunDump dumpOf(const GameRun& r) {
    EXPECT_EQ(r.code, 0) << r.err;
    auto nl = r.out.find('\n');
    if (r.code != 0 || nl == std::string::npos) return {};
    return {json::parse(r.out.substr(0, nl)), json::parse(r.out.substr(nl + 1))};
}

class ExecutableTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("ff-e2e-" + std::to_string(getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::permissions(dataDir, fs::perms::owner_all, ignored);
        fs::remove_all(dataDir, ignored);
    }
    std::vector<std::string> base() { return {"--headless", "--data-dir", dataDir.string()}; }
    std::vector<std::string> with(std::vector<std::string> extra) {
        auto args = base();
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }
    // A headless run of a scene with scripted input that dumps the scene on exit.
    GameRun runScript(const char* scene, const char* seconds, const fs::path& script) {
        auto args = base();
        for (auto a : {"--scene", scene, "--dump-scene", "--seconds", seconds, "--input"}) args.push_back(a);
        args.push_back(script.string());
        return runGame(args);
    }
    // A headless run of a scene with scripted input and extra options, dumping the state and the scene.
    // Scripts are timed to a layout: a scene with a map in maps/ here plays that map (the shipped
    // Level1 changes as the game's levels do; the scripts' Level1 stays as it was written for).
    RunDump playDumped(const char* scene, const fs::path& script, const std::string& seconds,
                       const std::vector<std::string>& extra = {}) {
        fs::remove_all(dataDir);
        const fs::path kept = fs::path(__FILE__).parent_path() / "maps" / (std::string(scene) + ".tmj");
        std::vector<std::string> level{"--scene", scene};
        if (fs::exists(kept)) level = {"--map", kept.string()};
        auto args = with(
            {level[0], level[1], "--seconds", seconds, "--dump-state", "--dump-scene", "--input", script.string()});
        args.insert(args.end(), extra.begin(), extra.end());
        return dumpOf(runGame(args));
    }
    json stateOf(const GameRun& r) {
        auto first = r.out.find('{');
        EXPECT_NE(first, std::string::npos) << r.out << r.err;
        if (first == std::string::npos) return json::object();
        return json::parse(r.out.substr(first, r.out.find('\n', first) - first));
    }
    fs::path dataDir;
};

}  // namespace ff::test
