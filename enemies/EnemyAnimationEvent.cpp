#include "enemies/EnemyAnimationEvent.h"

#include "enemies/DetectToAttack.h"
#include "player/CameraShakeAddOn.h"

namespace ff {

void EnemyAnimationEvent::Damage() {
    if (detectAttack) detectAttack->Damage();
}

void EnemyAnimationEvent::cooling() {
    if (detectAttack) detectAttack->cooling = true;
}

void EnemyAnimationEvent::SHAKEeFFECT() {
    // A template cannot know the level's camera, so an unset reference finds it on first use.
    if (!_camShake) _camShake = Ref<CameraShakeAddOn>(world().findObjectOfType<CameraShakeAddOn>());
    if (_camShake) _camShake->ShakeCamera = true;
}

}  // namespace ff
