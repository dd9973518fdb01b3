/*
 * Writes the low-memory mark first and only then settles which copy stays, so even a copy about to
 * destroy itself can set it; nothing here clears it.
 */
#include "ads/AdsIds.h"

#include "platform/device.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void AdsIds::awake() {
    if (device().systemMemoryMB() < kLowMemoryMB) prefs().setInt(keys::AdsStop, 1);
    if (!instance) {
        instance = Ref<AdsIds>(this);
    } else if (instance.get() != this) {
        world().destroy(object());
        return;
    }
    world().dontDestroyOnLoad(object());
}

}  // namespace ff
