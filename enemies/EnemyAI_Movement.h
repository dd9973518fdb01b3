// An enemy's patrol between waypoints and its turning, and the state other behaviours read and write
// (AiMove, IsLaser, isDead, isBoos, countAttack, the animator).
//
// Sits on the enemy's root, beside its body collider and health component. Each physics step the enemy
// walks toward waypoints[current]; on arrival it picks the next index at random. Index 1 faces it right,
// index 0 left (levels put waypoint 0 on the left). The model turns by a 0.3 s linear yaw tween to
// v_faceRight / v_faceLeft; a crab never turns.
//
// Walking is allowed by others: the detection pass (DetectToAttack) clears AiMove while the player is in
// its circle and sets it when the circle is empty; a firing laser enemy (IsLaser) stands still.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/EnemyKind.h"
#include "platform/animation.h"
#include "platform/scene.h"

namespace ff {

class EnemyAI_Movement : public Behaviour {
public:
    EnemyAI_Movement() { setHooks(kFixedUpdate); }

    // Scene data and shared state, in declaration order.
    std::vector<Ref<Object>> waypoints;  // patrol points (world x, y and z); [0] left end, [1] right end
    Ref<Object> player;                  // attached to the enemy while inside its 3D trigger
    int32_t current = 0;                 // index into waypoints of the point walked to
    float speed = 3.0f;                  // world units per second; the side boxes set 10 and restore 3
    bool AiMove = false;                 // walking allowed this step; written by the detection pass
    bool IsLaser = false;                // the laser enemy is firing; written by its laser zone
    bool FacingRight = true;
    Vec3 v_faceRight{0, -110, 0};      // model Euler angles (degrees) when facing right
    Vec3 v_faceLeft{0, 110, 0};        // ... and when facing left
    Ref<Animator> _playerAnim;         // the enemy's state machine; others play states on it
    Ref<Object> enemy;                 // the model the turn tween rotates
    bool isDead = false;               // set by the health component; stops the detection pass
    std::string PlayerName;            // kind name: "Crab", "LaserEnemy" or any other
    bool ischeckCrabRiteLeft = false;  // crab: the left side box saw the player last (true) or the right
    bool isBoos = false;               // a boss: the player's combo shows a hit only every fourth time
    int32_t countAttack = 0;           // the player's hit counter for a boss, 0..3

    EnemyKind kind() const { return enemyKindOf(PlayerName); }

    // Turns the enemy around: inverts FacingRight and tweens the model to the other side's yaw over
    // 0.3 s, linear. Does nothing for a crab.
    void Flip();

    // Whether the model is turned (or turning) to the right: its yaw is nearer v_faceRight's than
    // v_faceLeft's. Without a model, the facing flag.
    bool modelFacesRight() const;

    // The enemy's 3D trigger: `player` entering becomes a child of the enemy, leaving detaches it.
    // Anything else is ignored. The runtime has a hook for the enter only; whoever reports the exit
    // calls onTriggerExit3D directly.
    void onTriggerEnter3D(Object& other) override;
    void onTriggerExit3D(Object& other);

    // Waypoints that a template hands over as children of the enemy are let go into the scene here,
    // keeping their world positions, so the patrol span stays put while the enemy walks it.
    void awake() override;
    // The patrol step.
    void fixedUpdate() override;

private:
    float WPradius = 1;  // world units: arrival radius around a waypoint
    bool warnedBadIndex_ = false;
};

}  // namespace ff
