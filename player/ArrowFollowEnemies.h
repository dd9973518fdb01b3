// Steers an arrow: toward the enemy it was given at the shot while that enemy lives and the arrow has
// not struck, straight along its own up axis once the target is dead (even a struck arrow) or when it
// was shot without a target (until it strikes).
#pragma once

#include "platform/scene.h"

namespace ff {

class EnemyAI_Movement;
class Projectile;

class ArrowFollowEnemies : public Behaviour {
public:
    ArrowFollowEnemies() { setHooks(kUpdate); }

    // Scene data and state, in declaration order.
    Ref<Object> targetPoint;      // the enemy homed on (its root, which carries EnemyAI_Movement); set by the bow
    float speed = 10;             // world units per second
    Ref<Projectile> _projectile;  // the arrow's own projectile component; unset: the one on this object
    bool isEmpty = false;         // shot without a target: fly straight

    void awake() override;
    void update() override;  // the homing step

private:
    // The target's movement state (its isDead), looked up once per target rather than every frame.
    const EnemyAI_Movement* targetState(Object& target);
    const Object* stateOf_ = nullptr;
    Ref<EnemyAI_Movement> state_;
};

}  // namespace ff
