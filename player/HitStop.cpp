/*
 * Sets the world's time scale to 0 and later gives back the scale it found. A request reuses or
 * creates the scene's HitStop, update() counts down, and both expiry and destruction finish
 * through end().
 */
#include "player/HitStop.h"

#include <algorithm>

#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void HitStop::request(World& w, float seconds) {
    if (!(seconds > 0) || prefs().getInt(keys::ReduceEffects) != 0) return;
    HitStop* stop = w.findObjectOfType<HitStop>();
    if (!stop) stop = &w.createObject("HitStop").add<HitStop>();
    stop->begin(seconds);
}

void HitStop::begin(float seconds) {
    remaining_ = std::max(remaining_, seconds);
    askedAt_ = world().frameCount();
    // A request during a freeze must not read the scale again: it would store 0, and end() would
    // leave the clock stopped.
    if (frozen_) return;
    frozen_ = true;
    heldScale_ = world().timeScale();
    world().setTimeScale(0);
}

void HitStop::end() {
    if (!frozen_) return;
    frozen_ = false;
    remaining_ = 0;
    world().setTimeScale(heldScale_);
}

void HitStop::update() {
    // The frame that asked for the freeze was already scaled: counting starts with the next one.
    if (!frozen_ || world().frameCount() == askedAt_) return;
    remaining_ -= world().unscaledDeltaTime();
    if (remaining_ <= 1e-4f) end();
}

void HitStop::onDestroy() { end(); }

}  // namespace ff
