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

// The device the game uses. Until the front end installs the real one this is a null device: no memory
// or screen to report, no quality levels, addresses not opened, no quit, an empty package id and the
// clock at 0.
Device& device();
void setDevice(Device* d);  // not owned; nullptr restores the null device

}  // namespace ff
