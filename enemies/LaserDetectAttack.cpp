/*
 * Turns the player's presence in a trigger into paired firing flags on the movement and detection
 * components; leaving and re-enabling share one shutdown path.
 */
#include "enemies/LaserDetectAttack.h"

#include "enemies/DetectToAttack.h"
#include "enemies/EnemyAI_Movement.h"

namespace ff {

void LaserDetectAttack::onTriggerEnter2D(Collider2D& other) {
    if (!other.object().compareTag("Player")) return;
    if (_enemyPlayer) _enemyPlayer->IsLaser = true;
    if (_player) _player->play("EndermanLaser_Start");
    if (_enemyDetect) _enemyDetect->isLaser = true;
}

void LaserDetectAttack::onTriggerExit2D(Collider2D& other) {
    if (other.object().compareTag("Player")) endFiring();
}

void LaserDetectAttack::onEnable() {
    // Without the IsLaser test, every enabling would play the end animation, even on an enemy that
    // was not firing.
    if (_enemyPlayer && _enemyPlayer->IsLaser) endFiring();
}

void LaserDetectAttack::endFiring() {
    if (_enemyPlayer) _enemyPlayer->IsLaser = false;
    if (_player) _player->play("EndermanLaser_End");
    // Switched off directly, since the shot animation just replaced may not reach its laserOff
    // event.
    if (_laser) _laser->setActive(false);
    if (_enemyDetect) _enemyDetect->isLaser = false;
}

}  // namespace ff
