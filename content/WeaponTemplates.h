// Templates of the ranged weapons' spawns (World::instantiate by name):
//   "Bullet"     flies 30 units/s along its up axis, 0.6-unit probe against enemies and ground,
//                30 damage, gone at its first hit or after 1.5 s; leaves "BulletHit"
//   "Arrow"      homes at 16 units/s, passes through ground, sticks in the first enemy for 50 damage,
//                gone after 3 s; leaves "ArrowHit" where it strikes
//   "GunFlash"   the muzzle flash, drawn for the fighter's facing; "BowFlash" the bow's release puff
//   "BulletHit", "ArrowHit"  hit effects
// Every effect carries DestroyAllEffect and is gone 0.25 s after it appears. The projectiles' sprites
// point along their up axis.
#pragma once

namespace ff {

void registerWeaponTemplates();

inline constexpr float kBulletSpeed = 30.0f;
inline constexpr int kBulletDamage = 30;
inline constexpr float kArrowSpeed = 16.0f;
inline constexpr int kArrowDamage = 50;

}  // namespace ff
