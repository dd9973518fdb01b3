/*
 * Counts the revive offer down one call at a time and passes the decline to
 * RevivePanelScript::Cross.
 */
#include "level/Revive.h"

#include <string>

#include "ads/BigBanner.h"
#include "level/LevelManager.h"
#include "level/RevivePanelScript.h"
#include "platform/animation.h"

namespace ff {

void Revive::decrease() {
    if (TimeCount != 0) --TimeCount;
    // From 5, the first four calls show 4, 3, 2 and 1 and return here; the fifth falls through to
    // the decline.
    if (TimeCount != 0) {
        if (Text* t = counterText.get()) t->text = std::to_string(TimeCount);
        return;
    }
    if (auto* anim = object().get<Animator>()) anim->setEnabled(false);
    if (RevivePanelScript* panel = revivePanel.get()) panel->Cross();
    if (BigBanner* b = BigBanner::instance.get()) b->bannerBigBannerHide();
    if (Text* t = counterText.get()) t->text = std::to_string(TimeCount);
}

void Revive::RevivePlayer() {
    if (LevelManager* lm = LevelManager::instance.get()) lm->SpawnPlayer();
}

}  // namespace ff
