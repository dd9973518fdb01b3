// Enemy templates, one per kind, and the hazards that share levels with them.
//
// Templates (World::instantiate by name; the position is the enemy's feet):
//   "Enemy"       the ordinary grunt              "Crab"        never turns; attacks to either side
//   "BlastEnemy"  lights a fuse and explodes      "LaserEnemy"  stops and fires a beam in its zone
//   "Boss"        heavy, shakes the camera, shows on the on-screen boss bar
// Each is a tree: the root carries the body (Rigidbody2D, box on layer "Enemy", tag "Enemy"), health,
// patrol and detection; "Model" carries the rig, the animator and the animation-event receivers;
// "LeftBox"/"RightBox" are the side boxes; "HealthBar" flashes on hits. Two waypoints come as children
// 3 units either side and are let go into the scene when the enemy wakes; placeEnemy moves them.
// Registering the templates also makes the "Enemy" and "Player" layers pass through each other.
#pragma once

#include <string_view>

#include "platform/scene.h"

namespace ff {

// Registers every enemy template (called once from registerContent()).
void registerEnemyTemplates();

// Instantiates an enemy template with its feet at `feet` and its patrol between x = leftX (waypoint 0)
// and x = rightX (waypoint 1) at the feet's height. Returns nullptr for an unknown template.
Object* placeEnemy(World& w, std::string_view templateName, Vec2 feet, float leftX, float rightX);

// A deadly trigger (GiveDamage) drawn as spikes. Name it "OutBoundary" for the level's boundary.
Object& buildDeadlyZone(World& w, std::string name, Vec2 centre, Vec2 size, bool drawSpikes = true);
// A short-lived damage object (DamageByObjects) with a circle trigger; inactive until shown.
Object& buildDamageObject(World& w, std::string name, Transform* parent, Vec3 localPos, float radius, int damage);
// A kinematic lift (LifterMovementScript) of the given size that glides by `travel` (local units) and
// back, `legSeconds` each way, after `delay`.
Object& buildLift(World& w, std::string name, Vec2 centre, Vec2 size, Vec3 travel, float legSeconds, float delay);

}  // namespace ff
