// The rate-us panel: 2 s after it starts it shows its dialog (its first child, hidden until then),
// except in "Level1" and "Level2" and once the player has rated. Rating saves "Rateus" 1 and opens the
// game's store page; declining only hides it for now.
#pragma once

#include "platform/scene.h"

namespace ff {

class RateusPanel : public Behaviour {
public:
    static constexpr float kDelaySeconds = 2.0f;

    RateusPanel() { setHooks(0); }

    void rateUs();
    void onthanks();

    void start() override { startRoutine(showLater()); }

    FF_METHODS(FF_METHOD(RateusPanel, rateUs), FF_METHOD(RateusPanel, onthanks))

private:
    Routine showLater();
};

}  // namespace ff
