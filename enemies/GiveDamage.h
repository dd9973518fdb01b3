// A deadly trigger: the player touching it takes the saved full health ("HpObtain") and so dies. The
// level's boundary, the object named "OutBoundary", also blows the player up, stops the camera and
// freezes the body where it left the level.
#pragma once

#include <cstdint>

#include "platform/physics2d.h"
#include "platform/scene.h"

namespace ff {

class GiveDamage : public Behaviour {
public:
    GiveDamage() { setHooks(0); }

    int32_t damage = 0;  // scene data kept for the levels; the full health is dealt instead

    // After the physics step; only colliders tagged "Player" count.
    void onTriggerEnter2D(Collider2D& other) override;
};

}  // namespace ff
