/*
 * Chooses the variant once, at creation, so a group saved later shows only when the object is next
 * created.
 */
#include "analytics/GATestScript.h"

#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void GATestScript::awake() {
    Ref<Object>& shown = prefs().getInt(keys::B) == 1 ? B : A;
    if (shown) shown->setActive(true);
}

}  // namespace ff
