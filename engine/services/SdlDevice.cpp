/*
 * Answers the game's device questions on a desktop and starts the browser through xdg-open.
 * openURL checks the address first, then the headless switch, then hands the command to the
 * installed spawner, which is spawnDetached unless replaced. Memory and screen size are worked out
 * afresh on each call, so a changed override or window shows at once.
 */
#include "engine/services/SdlDevice.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/log.h"

extern char** environ;

namespace ff {

SdlDevice::SdlDevice() : spawner_(&SdlDevice::spawnDetached) {}

bool SdlDevice::urlAllowed(const std::string& url) {
    // Compared on the raw text: "HTTPS:" or " https:" are refused rather than normalised.
    return url.rfind("https:", 0) == 0 || url.rfind("market:", 0) == 0;
}

std::vector<std::string> SdlDevice::openCommand(const std::string& url) { return {"xdg-open", url}; }

bool SdlDevice::spawnDetached(const std::vector<std::string>& args) {
    if (args.empty()) return false;
    std::vector<char*> argv;
    // The pointers borrow the strings in args, which outlive the spawn call; the cast is there
    // because the POSIX signature takes char* const[].
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number itself, so anything but 0 means there is no child to
    // reap.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // xdg-open returns once the browser has the address; reap it off the main thread.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    return true;
}

int SdlDevice::machineMemoryMB() {
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("MemTotal:", 0) != 0) continue;
        // Skips the nine characters of the label; the kernel's figure is in kB, so 8388608 becomes
        // 8192 MB.
        std::istringstream fields(line.substr(9));
        long long kb = 0;
        if (fields >> kb && kb > 0) return static_cast<int>(kb / 1024);
    }
    return SDL_GetSystemRAM();
}

int SdlDevice::systemMemoryMB() { return memoryOverrideMB_ > 0 ? memoryOverrideMB_ : machineMemoryMB(); }

int SdlDevice::screenWidth() {
    int w = 1280, h = 720;
    if (screenSize_) screenSize_(w, h);
    return w;
}

int SdlDevice::screenHeight() {
    int w = 1280, h = 720;
    if (screenSize_) screenSize_(w, h);
    return h;
}

void SdlDevice::setQualityLevel(int level) {
    // Three names make 2 the last level; asking for 3 is refused and the old level stays.
    int last = static_cast<int>(qualityNames().size()) - 1;
    if (level < 0 || level > last) {
        log::message("Quality level " + std::to_string(level) + " does not exist (0 to " + std::to_string(last) +
                     "); kept " + std::to_string(quality_));
        return;
    }
    quality_ = level;
}

bool SdlDevice::openURL(const std::string& url) {
    if (!urlAllowed(url)) {
        log::message("Refused to open an address that is not https: or market: (" + url + ")");
        return false;
    }
    if (headless_) {
        log::message("Headless run: no browser is opened for " + url);
        return false;
    }
    if (!spawner_ || !spawner_(openCommand(url))) {
        log::message("Could not start xdg-open for " + url);
        return false;
    }
    // True means the program started, not that a page opened.
    return true;
}

int64_t SdlDevice::unixTimeSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

void SdlDevice::vibrate() { log::message("Vibrate"); }

}  // namespace ff
