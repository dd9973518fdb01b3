// The templates against the player's own attacks: a grunt punched to death is thrown, counted dead and
// stops detecting.
#include "player/MaleeAttackFight.h"
#include "tests/enemies/EnemyFixture.h"

namespace ff::test {
namespace {

TEST_F(EnemyTest, PlayerPunchesAGruntToDeath) {
    prefs().setInt(keys::AtkObtain, 25);
    Object& fighter = player(0);
    Object& grunt = enemy("Enemy", 1.6f, 1.6f, 1.6f);  // stands in front of the player, facing it
    frames(30);
    auto* attack = fighter.get<MaleeAttackFight>();
    for (int i = 0; i < 40 && !ai(grunt).isDead; ++i) {
        attack->AttackCombat();
        seconds(0.25f);
    }
    EXPECT_TRUE(ai(grunt).isDead);
    EXPECT_EQ(anim(grunt).currentState(), "Dead");
    EXPECT_FALSE(grunt.get<BoxCollider2D>()->enabled()) << "thrown with its body collider off";
    auto hits = detect(grunt).enemyHit.size();
    seconds(1);
    EXPECT_EQ(detect(grunt).enemyHit.size(), hits) << "a dead enemy runs no detection pass";
}

}  // namespace
}  // namespace ff::test
