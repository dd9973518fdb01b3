// An enemy's detection and melee attack. Every frame while the enemy lives it collects what overlaps a
// small circle at AttackPoint on the enemyLayer layers (the player's); with the player inside, the enemy
// stands and attacks, without anything inside it walks again. The attack animation decides the rest
// through its events (EnemyAnimationEvent): the hit frame calls Damage(), the end of the swing starts
// the cooldown, and a boss may shake the camera.
//
// Cooldown: `timer` counts down from the cooldown length intTimer by one frame's time per tick. A tick
// runs at the end of each detection pass while cooling and once more from enemyLogics for each "Player"
// collider in the circle, so with the player in reach the cooldown lasts half of intTimer. While the
// enemy walks the cooldown never ends (timer keeps falling); it ends on the first tick after the
// player is back in the circle, so the enemy strikes again almost at once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/EnemyKind.h"
#include "platform/animation.h"
#include "platform/physics2d.h"
#include "platform/scene.h"

namespace ff {

class EnemyAI_Movement;
class PlayerSoundsManager;

class DetectToAttack : public Behaviour {
public:
    DetectToAttack() { setHooks(kUpdate); }

    // Scene data and shared state, in declaration order.
    Ref<Animator> anim;                     // kept for scene data; nothing here uses it
    Ref<PlayerSoundsManager> _playerSound;  // kept for scene data; nothing here uses it
    Ref<Object> AttackPoint;                // centre of the attack circle (world x, y)
    float _attackRange = 0.5f;              // radius of the attack circle, world units
    uint32_t enemyLayer = 0;                // layer mask searched: the player's layer
    Ref<EnemyAI_Movement> _enemyPlayer;     // this enemy's movement component
    std::vector<Ref<Collider2D>> enemyHit;  // what the last detection pass found; Damage() works on it
    int32_t damage = 0;                     // one hit on the player
    float timer = 0;                        // seconds: the running cooldown (scene data: its length)
    bool cooling = false;                   // cooling down after an attack
    bool isLaser = false;                   // the laser enemy is firing (its laser zone writes it)
    bool isBlast = false;                   // an exploding enemy has seen the player (its fuse clears it)
    std::string _enemyName;                 // kind name: "BlastEnemy", "LaserEnemy" or any other

    EnemyKind kind() const { return enemyKindOf(_enemyName); }
    float cooldownLength() const { return intTimer; }

    // The detection pass (each frame while the enemy is not dead).
    void Detect();
    // The attack decision for one "Player" collider in the circle.
    void enemyLogics();
    // Starts an attack: resets timer and plays "Attack" (a crab last seen on its left: "Attack_R").
    void Attack();
    // One cooldown tick of this frame's time.
    void coolDown();
    // The damage pass, from the attack animation's hit frame: every collider of the last detection pass
    // with health left takes `damage`; a live player plays "Hit". No tag filter: the layer mask decides.
    void Damage();
    // Available to animation events; no code calls them.
    void stopAttack();
    void triggerCooling() { cooling = true; }

    // Copies the cooldown length from timer (scene data), once, when the object is created.
    void awake() override;
    void update() override;

    FF_METHODS(FF_METHOD(DetectToAttack, Damage), FF_METHOD(DetectToAttack, stopAttack),
               FF_METHOD(DetectToAttack, triggerCooling))

private:
    float intTimer = 0;  // the cooldown length, seconds
};

}  // namespace ff
