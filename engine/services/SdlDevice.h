// The desktop device: real memory, the window's size, quality levels kept in memory, addresses opened
// in the user's browser through an argument vector (never a shell), the UTC clock.
// Calling context: main thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/device.h"

namespace ff {

class SdlDevice : public Device {
public:
    // Starts a program with this argument vector (argv[0] is looked up on PATH) and does not wait for
    // it. Returns true when it was started. Tests put a recorder here so no browser is launched.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;
    // Writes the drawable size in pixels; the front end installs one that reads its window.
    using ScreenSize = std::function<void(int& w, int& h)>;

    SdlDevice();

    // --memory-mb: the memory the game sees, in MB; 0 or less reads the machine's again.
    void setMemoryOverrideMB(int mb) { memoryOverrideMB_ = mb; }
    void setScreenSize(ScreenSize fn) { screenSize_ = std::move(fn); }
    void setSpawner(Spawner fn) { spawner_ = std::move(fn); }
    // A headless run starts no browser: openURL logs the address it would open and returns false.
    void setHeadless(bool on) { headless_ = on; }

    // Only the schemes the game opens: https (the privacy page) and market (the store page).
    static bool urlAllowed(const std::string& url);
    // The argument vector that opens `url`: the address is one argument whatever it contains.
    static std::vector<std::string> openCommand(const std::string& url);
    // posix_spawnp without a shell; the child's exit is reaped by a detached waiter.
    static bool spawnDetached(const std::vector<std::string>& argv);
    // MemTotal of /proc/meminfo in MB, or SDL's figure when that file cannot be read.
    static int machineMemoryMB();

    int systemMemoryMB() override;
    int screenWidth() override;
    int screenHeight() override;
    std::vector<std::string> qualityNames() override { return {"Low", "Medium", "High"}; }
    int qualityLevel() override { return quality_; }
    void setQualityLevel(int level) override;
    bool openURL(const std::string& url) override;
    void quit() override { quitAsked_ = true; }
    bool quitRequested() override { return quitAsked_; }
    std::string packageId() override { return "com.fistfall.game"; }
    int64_t unixTimeSeconds() override;
    void vibrate() override;

private:
    int memoryOverrideMB_ = 0;
    int quality_ = 2;
    bool quitAsked_ = false;
    bool headless_ = false;
    ScreenSize screenSize_;
    Spawner spawner_;
};

}  // namespace ff
