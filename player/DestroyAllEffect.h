// Removes a short-lived effect (sparks, muzzle flash, hit effect) a quarter of a second after it starts,
// so that spawned effects never pile up.
#pragma once

#include "platform/scene.h"

namespace ff {

class DestroyAllEffect : public Behaviour {
public:
    static constexpr float kLifetime = 0.25f;  // seconds
    DestroyAllEffect() { setHooks(0); }
    void start() override { world().destroy(object(), kLifetime); }
};

}  // namespace ff
