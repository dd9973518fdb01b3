// The receiver of the laser enemy's firing-animation events, on its animated model. The cycle:
// "EndermanLaser_Start" -> changeClip -> "EndermanLaser_Shot" -> laserHit (beam up) -> laserOff (beam
// down, "EndermanLaser_End") -> BackToWork -> "EndermanLaser_Start" again while the player is still in
// the zone, else "Run".
#pragma once

#include "platform/animation.h"
#include "platform/scene.h"

namespace ff {

class EnemyAI_Movement;

class LaserHitByEnemy : public Behaviour {
public:
    LaserHitByEnemy() { setHooks(0); }

    // Scene data.
    Ref<Object> _laser;              // the beam object
    Ref<Animator> _player;           // the laser enemy's state machine
    Ref<EnemyAI_Movement> _enemyAi;  // its movement (IsLaser: the player is still in the zone)

    void changeClip();  // wind-up done: fire
    void laserHit();    // the beam starts
    void laserOff();    // the beam ends
    void BackToWork();  // fire again, or walk on

    FF_METHODS(FF_METHOD(LaserHitByEnemy, changeClip), FF_METHOD(LaserHitByEnemy, laserHit),
               FF_METHOD(LaserHitByEnemy, laserOff), FF_METHOD(LaserHitByEnemy, BackToWork))
};

}  // namespace ff
