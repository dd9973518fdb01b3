// Makes an enemy's health bar flash: the health component shows the bar on every hit, and each time the
// bar object becomes enabled this hides it again 0.5 s later. A hit while the bar is already shown does
// not enable it again, so the bar goes 0.5 s after the hit that first showed it.
#pragma once

#include "platform/scene.h"

namespace ff {

class HealthBarDeactivate : public Behaviour {
public:
    HealthBarDeactivate() { setHooks(0); }

    void onEnable() override { startRoutine(delayfo()); }
    // Waits 0.5 s, then disables its own object.
    Routine delayfo();
};

}  // namespace ff
