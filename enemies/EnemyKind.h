// The enemy kinds that change a behaviour, told by the kind name that scene data puts in
// EnemyAI_Movement::PlayerName and DetectToAttack::_enemyName. Any other name is an ordinary enemy.
#pragma once

#include <string_view>

namespace ff {

namespace enemy_names {
inline constexpr std::string_view Crab = "Crab";              // never turns; side boxes move its detection point
inline constexpr std::string_view LaserEnemy = "LaserEnemy";  // stands still while its beam is up
inline constexpr std::string_view BlastEnemy = "BlastEnemy";  // lights a fuse when it sees the player
}  // namespace enemy_names

enum class EnemyKind { Ordinary, Crab, Laser, Blast };

constexpr EnemyKind enemyKindOf(std::string_view name) {
    if (name == enemy_names::Crab) return EnemyKind::Crab;
    if (name == enemy_names::LaserEnemy) return EnemyKind::Laser;
    if (name == enemy_names::BlastEnemy) return EnemyKind::Blast;
    return EnemyKind::Ordinary;
}

}  // namespace ff
