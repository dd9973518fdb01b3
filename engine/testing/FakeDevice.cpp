/*
 * Hands every caller the same FakeDevice, built on first use.
 */
#include "platform/testing/FakeDevice.h"

namespace ff {

FakeDevice& fakeDevice() {
    static FakeDevice fake;
    return fake;
}

}  // namespace ff
