/*
 * Shows the rate-us dialog after a wait unless a rating is already saved. The buttons hide this
 * whole object, not just the dialog.
 */
#include "menus/RateusPanel.h"

#include "platform/device.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

Routine RateusPanel::showLater() {
    const std::string& scene = world().sceneName();
    // Hiding the panel ends this routine at its wait.
    if (scene == "Level1" || scene == "Level2") object().setActive(false);
    if (prefs().getInt(keys::Rateus) == 1) object().setActive(false);
    co_await wait(kDelaySeconds);
    // Read again after the wait, since the value may have changed meanwhile; a panel without
    // children shows nothing.
    if (prefs().getInt(keys::Rateus) == 0 && transform().childCount() > 0)
        transform().child(0)->object().setActive(true);
}

void RateusPanel::rateUs() {
    prefs().setInt(keys::Rateus, 1);
    device().openURL("market://details?id=" + device().packageId());
    object().setActive(false);
}

void RateusPanel::onthanks() { object().setActive(false); }

}  // namespace ff
