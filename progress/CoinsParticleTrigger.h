// On a coin particle effect: a particle hitting the player logs the player's name (a diagnostic).
#pragma once

#include "platform/scene.h"

namespace ff {

class CoinsParticleTrigger : public Behaviour {
public:
    CoinsParticleTrigger() { setHooks(0); }
    // Called by the particle system for an object its particles hit.
    void onParticleCollision(Object& other);
};

}  // namespace ff
