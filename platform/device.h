// Device and application services: memory, screen, quality levels, opening addresses, quitting, the
// application's identity and the wall clock. Calling context: main thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ff {

class Device {
public:
    virtual ~Device() = default;
    virtual int systemMemoryMB() = 0;
    virtual int screenWidth() = 0;
    virtual int screenHeight() = 0;
    virtual std::vector<std::string> qualityNames() = 0;
    virtual int qualityLevel() = 0;
    virtual void setQualityLevel(int level) = 0;
    // Opens a web or store address in the user's browser. Only https: and market: addresses are opened.
    virtual bool openURL(const std::string& url) = 0;
    virtual void quit() = 0;
    virtual bool quitRequested() = 0;
    virtual std::string packageId() = 0;
    virtual int64_t unixTimeSeconds() = 0;  // UTC wall clock
    virtual void vibrate() = 0;
};

// A controllable device for tests and headless runs.
class FakeDevice : public Device {
public:
    int memoryMB = 4096;
    int width = 1280, height = 720;
    int quality = 2;
    bool quitAsked = false;
    int vibrations = 0;
    std::vector<std::string> openedURLs;
    int64_t now = 1798000000;

    int systemMemoryMB() override { return memoryMB; }
    int screenWidth() override { return width; }
    int screenHeight() override { return height; }
    std::vector<std::string> qualityNames() override { return {"Low", "Medium", "High"}; }
    int qualityLevel() override { return quality; }
    void setQualityLevel(int level) override { quality = level; }
    bool openURL(const std::string& url) override {
        openedURLs.push_back(url);
        return true;
    }
    void quit() override { quitAsked = true; }
    bool quitRequested() override { return quitAsked; }
    std::string packageId() override { return "com.fistfall.game"; }
    int64_t unixTimeSeconds() override { return now; }
    void vibrate() override { ++vibrations; }
};

// The device the game uses; a FakeDevice until the front end installs the real one.
Device& device();
void setDevice(Device* d);  // not owned; nullptr restores the built-in fake
FakeDevice& fakeDevice();   // the built-in fake

}  // namespace ff
