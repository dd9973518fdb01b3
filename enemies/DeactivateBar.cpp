/*
 * A routine waits 0.7 s, then disables the object.
 */
#include "enemies/DeactivateBar.h"

namespace ff {

Routine DeactivateBar::hideLater() {
    co_await wait(0.7f);
    object().setActive(false);
}

}  // namespace ff
