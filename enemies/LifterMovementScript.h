// A lift: after Delay seconds it glides its local position to EndPoint over Time seconds, linear, then
// back, forever. A player whose collision with it begins becomes its child and rides along; when the
// collision ends the player is let go with no parent.
#pragma once

#include "platform/physics2d.h"
#include "platform/scene.h"

namespace ff {

class LifterMovementScript : public Behaviour {
public:
    LifterMovementScript() { setHooks(0); }

    // Scene data.
    Vec3 EndPoint;    // far end of the path, local coordinates
    float Time = 2;   // seconds of one leg
    float Delay = 0;  // seconds before the first move

    void start() override;
    // After the physics step; only objects tagged "Player" are carried.
    void onCollisionEnter2D(const Collision2D& c) override;
    void onCollisionExit2D(const Collision2D& c) override;
};

}  // namespace ff
