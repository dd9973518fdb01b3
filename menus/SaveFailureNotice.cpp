/*
 * Checks the save state each frame, shows the banner at the first failure and then counts it down;
 * shown_ is never reset, so the banner does not return.
 */
#include "menus/SaveFailureNotice.h"

#include "platform/prefs.h"

namespace ff {

void SaveFailureNotice::update() {
    if (!shown_) {
        if (!prefs().savingFailed()) return;
        shown_ = true;
        left_ = seconds;
        if (Text* t = label.get()) t->text = kText;
        if (Object* b = banner.get()) b->setActive(true);
        // The countdown starts on the next frame, so this one takes nothing off the banner's time.
        return;
    }
    if (left_ <= 0) return;
    left_ -= world().deltaTime();
    if (left_ <= 0)
        if (Object* b = banner.get()) b->setActive(false);
}

}  // namespace ff
