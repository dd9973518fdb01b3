#include "platform/device.h"

namespace ff {

namespace {
Device* gDevice = nullptr;
}

FakeDevice& fakeDevice() {
    static FakeDevice fake;
    return fake;
}

Device& device() { return gDevice ? *gDevice : fakeDevice(); }
void setDevice(Device* d) { gDevice = d; }

}  // namespace ff
