// The null device and the accessor that hands out the installed one.
#include "platform/device.h"

namespace ff {

namespace {

// No platform behind it: nothing to report, nothing done.
class NullDevice final : public Device {
public:
    int systemMemoryMB() override { return 0; }
    int screenWidth() override { return 0; }
    int screenHeight() override { return 0; }
    std::vector<std::string> qualityNames() override { return {}; }
    int qualityLevel() override { return 0; }
    void setQualityLevel(int) override {}
    bool openURL(const std::string&) override { return false; }
    void quit() override {}
    bool quitRequested() override { return false; }
    std::string packageId() override { return {}; }
    int64_t unixTimeSeconds() override { return 0; }
    void vibrate() override {}
};

NullDevice gNullDevice;
Device* gDevice = nullptr;

}  // namespace

Device& device() { return gDevice ? *gDevice : gNullDevice; }
void setDevice(Device* d) { gDevice = d; }

}  // namespace ff
