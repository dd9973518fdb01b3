// A simple target with integer health: each hit shakes the camera and spawns an explosion; at 0 or
// below it leaves its death effect and is removed.
#pragma once

#include <cstdint>
#include <string>

#include "platform/animation.h"
#include "platform/scene.h"

namespace ff {

class Enemy : public Behaviour {
public:
    Enemy() { setHooks(kUpdate); }

    // Scene data.
    Ref<Animator> camAnim;    // the camera's state machine; receives "shake" on each hit
    int32_t health = 0;       // remaining health
    std::string deathEffect;  // template spawned where the object dies
    std::string explosion;    // template spawned at the object on each hit

    void TakeDamage(int damage);
    void update() override;  // removal at 0 or below

    FF_METHODS(FF_METHOD_INT(Enemy, TakeDamage))

private:
    bool removed_ = false;
};

}  // namespace ff
