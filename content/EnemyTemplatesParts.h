// The enemy templates' shared skeleton (content/EnemyTemplatesBase.cpp), filled from each kind's tuning
// by the kinds' builders (content/EnemyTemplates.cpp).
#pragma once

#include "platform/animation.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class DetectToAttack;
class EnemyAI_Movement;
class PlayerHealth;

namespace enemy_parts {

// The tuning of one kind: what differs between the templates' shared skeleton.
struct EnemyKindSpec {
    const char* name;        // template name and root object name
    const char* kindName;    // PlayerName and _enemyName
    const char* rig;         // rig in data/art/manifest.json
    const char* controller;  // data/animations/<controller>.json
    Vec2 body;               // body box, world units (feet at the origin)
    float height;            // rig height, world units
    float maxHealth;
    int damage;         // one melee hit on the player
    float cooldown;     // seconds between attacks (DetectToAttack::timer)
    float speed;        // walking speed, units/s
    float attackReach;  // how far ahead of the body centre the attack circle sits
    float attackRange;  // its radius
    bool boss;
};

// Where the model's forward is: a yaw of -110 (facing right) or 110 (facing left) turns local -z to
// +x or -x (0.94 of it), so points meant to be "in front" sit at negative local z.
constexpr float kForwardPerLocalZ = 0.94f;

// What the kinds' builders add their own parts to.
struct EnemyParts {
    Object* root = nullptr;
    Object* model = nullptr;
    Animator* anim = nullptr;
    RigRenderer* rig = nullptr;
    EnemyAI_Movement* ai = nullptr;
    DetectToAttack* detect = nullptr;
    PlayerHealth* health = nullptr;
    Object* attackPoint = nullptr;
};

// The skeleton every kind shares: body, model, sounds, health, patrol, detection and side boxes.
EnemyParts buildBase(World& w, const EnemyKindSpec& k);

}  // namespace enemy_parts
}  // namespace ff
