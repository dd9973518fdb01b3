/*
 * A one-shot timer routine that switches its own object off.
 */
#include "enemies/HealthBarDeactivate.h"

namespace ff {

Routine HealthBarDeactivate::delayfo() {
    co_await wait(0.5f);
    object().setActive(false);
}

}  // namespace ff
