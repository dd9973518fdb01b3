/*
 * Uses a saved flag, set on the first enable, to hide the object on later ones.
 */
#include "level/TutorialForUpgradePanel.h"

#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void TutorialForUpgradePanel::onEnable() {
    if (prefs().getInt(keys::UpTutorial) == 0) {
        prefs().setInt(keys::UpTutorial, 1);
        return;
    }
    object().setActive(false);
}

}  // namespace ff
