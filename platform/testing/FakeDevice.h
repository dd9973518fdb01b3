// A controllable device for tests: install it with setDevice(&fakeDevice()).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/device.h"

namespace ff {

// Answers device queries from plain fields a test can set, and keeps requests in fields the test
// can read back. Some are both: a quit request only raises the flag that quitRequested() then
// reports. No method resets them, so values carry over between tests sharing an instance.
class FakeDevice : public Device {
public:
    int memoryMB = 4096;
    int width = 1280, height = 720;
    int quality = 2;
    bool quitAsked = false;
    int vibrations = 0;
    std::vector<std::string> openedURLs;
    // Stands still until a test assigns it, so elapsed time is exact.
    int64_t now = 1798000000;

    int systemMemoryMB() override { return memoryMB; }
    int screenWidth() override { return width; }
    int screenHeight() override { return height; }
    std::vector<std::string> qualityNames() override { return {"Low", "Medium", "High"}; }
    int qualityLevel() override { return quality; }
    // Stored as given, without clamping.
    void setQualityLevel(int level) override { quality = level; }
    bool openURL(const std::string& url) override {
        // Only recorded, in call order with duplicates kept; the caller is told it succeeded.
        openedURLs.push_back(url);
        return true;
    }
    void quit() override { quitAsked = true; }
    bool quitRequested() override { return quitAsked; }
    std::string packageId() override { return "com.fistfall.game"; }
    int64_t unixTimeSeconds() override { return now; }
    void vibrate() override { ++vibrations; }
};

// One fake shared by a test program's fixtures.
FakeDevice& fakeDevice();

}  // namespace ff
