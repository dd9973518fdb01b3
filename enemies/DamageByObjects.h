// A short-lived damage object: it hurts the player by `damage` on each trigger entry and disables
// itself 0.3 s after it first starts. The blast area of an explosion, the object named
// "GiveDamageBlast", switches its circle collider off after its first hit, so a blast hits once.
#pragma once

#include <cstdint>

#include "platform/physics2d.h"
#include "platform/scene.h"

namespace ff {

class DamageByObjects : public Behaviour {
public:
    DamageByObjects() { setHooks(0); }

    int32_t damage = 0;  // scene data: one hit

    void start() override { startRoutine(lifetime()); }
    // After the physics step; only colliders tagged "Player" count.
    void onTriggerEnter2D(Collider2D& other) override;

private:
    Routine lifetime();
};

}  // namespace ff
