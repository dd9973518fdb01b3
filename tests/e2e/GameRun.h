// Runs the fistfall executable as a child process (no shell), headless, with its output captured.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ff::test {

struct GameRun {
    int code = -1;
    std::string out, err;
};

// Runs the game with arguments (no shell), capturing stdout and stderr.
inline GameRun runGame(const std::vector<std::string>& args) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ff-e2e-out-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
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
        execv(exe.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    GameRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    auto slurp = [](const std::string& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    r.out = slurp(outPath);
    r.err = slurp(errPath);
    return r;
}

}  // namespace ff::test
