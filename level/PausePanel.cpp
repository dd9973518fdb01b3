#include "level/PausePanel.h"

#include "menus/SoundManager.h"
#include "player/HitStop.h"

namespace ff {

namespace {
constexpr int kClickClip = 2;
}

void PausePanel::Pause() {
    if (object().activeSelf()) return;
    SoundManager::play(kClickClip);
    object().setActive(true);
}

void PausePanel::Resume() {
    if (!object().activeSelf()) return;
    SoundManager::play(kClickClip);
    object().setActive(false);
}

void PausePanel::onEnable() {
    if (holding_) return;
    holding_ = true;
    // A clock stopped by a hit-stop runs at its normal rate once the game goes on.
    heldScale_ = world().timeScale() > 0 ? world().timeScale() : 1.0f;
    world().setTimeScale(0);
}

void PausePanel::lateUpdate() {
    if (holding_) world().setTimeScale(0);
}

void PausePanel::onDisable() {
    if (!holding_) return;
    holding_ = false;
    // A hit-stop still under way gives the clock back itself when it ends.
    HitStop* stop = world().findObjectOfType<HitStop>();
    if (!stop || stop->remaining() <= 0) world().setTimeScale(heldScale_);
}

}  // namespace ff
