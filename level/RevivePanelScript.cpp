/*
 * Prepares the canvas when the offer opens and passes a refusal on to PlayerHealth.
 */
#include "level/RevivePanelScript.h"

#include "ads/BigBanner.h"
#include "player/PlayerHealth.h"

namespace ff {

void RevivePanelScript::onEnable() {
    if (Canvas* c = _playerCanvas.get()) c->renderMode = CanvasMode::CameraSpace;
    if (Object* o = rewardpopUp.get()) o->setActive(false);
}

void RevivePanelScript::Cross() {
    if (PlayerHealth* h = _playerHealth.get()) {
        // Set ahead of youLose(), so the flag already holds while that call runs.
        h->ischeckRevive = true;
        h->youLose();
    }
    object().setActive(false);
    if (BigBanner* b = BigBanner::instance.get()) b->bannerBigBannerHide();
}

}  // namespace ff
