// The laser enemy's laser zone, a trigger of its own. The player entering stops the enemy and starts
// the wind-up ("EndermanLaser_Start"); the player leaving ends the beam at once and lets it walk again.
#pragma once

#include "platform/animation.h"
#include "platform/physics2d.h"
#include "platform/scene.h"

namespace ff {

class EnemyAI_Movement;
class DetectToAttack;

class LaserDetectAttack : public Behaviour {
public:
    LaserDetectAttack() { setHooks(0); }

    // Scene data.
    Ref<Animator> _player;               // the laser enemy's state machine
    Ref<EnemyAI_Movement> _enemyPlayer;  // its movement (IsLaser holds the patrol)
    Ref<DetectToAttack> _enemyDetect;    // its detection (isLaser holds the melee attack)
    Ref<Object> _laser;                  // the beam object

    // After the physics step; only colliders tagged "Player" count.
    void onTriggerEnter2D(Collider2D& other) override;
    void onTriggerExit2D(Collider2D& other) override;
    // Shown again (the enemies come back after a revive offer): the player's leaving, if it happened
    // while the zone was hidden, was never heard. The firing ends here; a player still inside meets the
    // zone's fresh contact at the next physics step, which starts the wind-up again.
    void onEnable() override;

private:
    void endFiring();
};

}  // namespace ff
