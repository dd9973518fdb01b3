// The receiver of an enemy's attack-animation events, on the enemy's animated model (the animator
// calls methods of the behaviours on its own object): the hit frame, the end of the swing, and a
// camera shake for heavy blows.
#pragma once

#include "platform/scene.h"

namespace ff {

class DetectToAttack;
class CameraShakeAddOn;

class EnemyAnimationEvent : public Behaviour {
public:
    EnemyAnimationEvent() { setHooks(0); }

    // Scene data.
    Ref<DetectToAttack> detectAttack;  // this enemy's detection component
    Ref<CameraShakeAddOn> _camShake;   // the level camera's shake; unset: the one in the scene, if any

    void Damage();       // the hit frame: the detection component's damage pass
    void cooling();      // the swing has ended: the cooldown begins
    void SHAKEeFFECT();  // asks the camera for one shake

    FF_METHODS(FF_METHOD(EnemyAnimationEvent, Damage), FF_METHOD(EnemyAnimationEvent, cooling),
               FF_METHOD(EnemyAnimationEvent, SHAKEeFFECT))
};

}  // namespace ff
