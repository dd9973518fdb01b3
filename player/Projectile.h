// A spawned bullet or arrow. Each frame it probes ahead along its up axis with a ray against the
// whatIsSolid layers. A bullet moves itself and dies at the first solid it meets, damaging it when it is
// an enemy; an arrow is moved by ArrowFollowEnemies, passes through everything but enemies, and sticks
// in the first enemy it meets, damaging it once. Every projectile removes itself after lifeTime.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene.h"

namespace ff {

class Projectile : public Behaviour {
public:
    Projectile() { setHooks(kUpdate); }

    // Scene data of the template, in declaration order.
    float speed = 20;           // bullet flight, world units per second
    float lifeTime = 2;         // seconds until it removes itself
    float distance = 0.5f;      // length of the probe; at least one frame's flight so nothing is skipped
    int32_t damage = 10;        // dealt to an enemy (not the saved attack value)
    uint32_t whatIsSolid = 0;   // layer mask the probe hits
    std::string destroyEffect;  // template of the hit effect
    bool isArcher = false;      // an arrow
    bool isbullet = false;      // a bullet that damages enemies
    // State.
    bool isStop = false;  // the arrow has struck and no longer homes
    bool IsOnce = false;  // the arrow's hit effect has been spawned
    bool isHit = false;   // the arrow has damaged an enemy

    void start() override;   // schedules DestroyProjectile after lifeTime
    void update() override;  // the probe step
    // The arrow's strike: its hit effect, once, and the end of homing.
    void getAttach();

    FF_METHODS(FF_METHOD(Projectile, DestroyProjectile), FF_METHOD(Projectile, getAttach))

private:
    void DestroyProjectile();
    void strike(Object& enemy);
    bool gone_ = false;    // destroyed this frame: the rest of the frame does nothing more
    bool probed_ = false;  // the first probe, which also looks at where the projectile starts
};

}  // namespace ff
