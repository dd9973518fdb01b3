/*
 * Animation events drive the firing cycle here, each handler switching the beam, the animator
 * state or both.
 */
#include "enemies/LaserHitByEnemy.h"

#include "enemies/EnemyAI_Movement.h"

namespace ff {

void LaserHitByEnemy::changeClip() {
    if (_player) _player->play("EndermanLaser_Shot");
}

void LaserHitByEnemy::laserHit() {
    if (_laser) _laser->setActive(true);
}

void LaserHitByEnemy::laserOff() {
    if (_laser) _laser->setActive(false);
    if (_player) _player->play("EndermanLaser_End");
}

void LaserHitByEnemy::BackToWork() {
    if (!_enemyAi || !_player) return;
    // IsLaser is read afresh at the end of each cycle, so clearing it prevents another wind-up.
    _player->play(_enemyAi->IsLaser ? "EndermanLaser_Start" : "Run");
}

}  // namespace ff
