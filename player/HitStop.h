// A short freeze of the game's clock when a blow lands, so a hit reads as heavy. The clock stands
// still (time scale 0) and the freeze is counted in frame time before the scale, so every timer of the
// game (the combo's windows, the enemies' cooldowns) keeps its length in game time.
// Lives on an object of its own, made by the first request of a scene.
// Calling context: main thread.
#pragma once

#include <cstdint>

#include "platform/scene.h"

namespace ff {

class HitStop : public Behaviour {
public:
    HitStop() { setHooks(kUpdate); }

    // Freezes the clock for at least `seconds` of frame time (a longer freeze under way is kept). Does
    // nothing when the player asked for fewer effects or seconds is not above 0.
    static void request(World& w, float seconds);

    float remaining() const { return remaining_; }

    void update() override;
    void onDestroy() override;

private:
    void begin(float seconds);
    void end();

    float remaining_ = 0;
    float heldScale_ = 1;  // the time scale to give back
    bool frozen_ = false;
    uint64_t askedAt_ = 0;  // frame of the last request
};

}  // namespace ff
