// The gun and the bow in the player's hands: cooldown, muzzle effect, the arrow's choice of target,
// bullets and arrows meeting walls and enemies, and lifetimes.
#include <optional>
#include <string>
#include <vector>

#include "content/WeaponTemplates.h"
#include "player/DestroyAllEffect.h"
#include "tests/weapons/WeaponFixture.h"

namespace ff::test {
namespace {

// The bow picks the farthest living enemy on either side first and looks at the facing only
// afterwards. If that enemy is behind, the arrow flies straight; there is no second choice among
// those ahead. With enemies at 3 and -10, facing right, the one at 3 is therefore not homed on.
TEST_F(WeaponTest, BowChoosesTheLivingEnemyFarthestAwayWhenItIsAhead) {
    struct Case {
        const char* name;
        std::vector<float> offsets;  // enemies' x from the bow
        std::vector<bool> dead;
        bool faceLeft;
        int target;  // index homed on, -1 = straight flight
    } cases[] = {
        {"two ahead at 3 and 8: the one at 8", {3, 8}, {false, false}, false, 1},
        {"farthest is behind: straight, though one is ahead", {3, -10}, {false, false}, false, -1},
        {"the farthest is dead: the farthest living one", {3, 12, 8}, {false, true, false}, false, 2},
        {"facing left, farthest on the left", {-9, 4}, {false, false}, true, 0},
        {"tie: the earlier one", {-6, 6}, {false, false}, true, 0},
        {"none alive: the first entry (dead, so the arrow flies straight)", {5, 9}, {true, true}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case uses the fixture as it was set up; later ones start anew so that enemies
        // of earlier rows cannot be chosen. The address test works only because c is a reference
        // into cases; a copy would never match.
        if (&c != &cases[0]) fresh();
        // The player turns by starting to walk, so one step is needed for the turn and another to
        // come to rest. bowX() is read only after this, since the walk can shift the bow.
        if (c.faceLeft) {
            player->btnMovements(-1);
            world.step();
            player->stopMovement();
            world.step();
        }
        ASSERT_EQ(player->FacingRight, !c.faceLeft);
        std::vector<Enemy> es;
        const float x0 = bowX();
        for (size_t i = 0; i < c.offsets.size(); ++i) {
            es.push_back(listedEnemy(x0 + c.offsets[i]));
            // The flag is set before the shot because the target is chosen when the arrow is
            // fired. Dead enemies stay in the list, which is what the third and last rows depend
            // on.
            es.back().ai->isDead = c.dead[i];
        }
        Object* arrow = shootArrow();
        ASSERT_NE(arrow, nullptr);
        auto* follow = arrow->get<ArrowFollowEnemies>();
        if (c.target < 0) {
            EXPECT_TRUE(follow->isEmpty);
            // Straight flight shows in both fields: isEmpty is set and there is no target. The
            // last row differs, with isEmpty false and a dead target.
            EXPECT_FALSE(follow->targetPoint);
        } else {
            EXPECT_FALSE(follow->isEmpty);
            EXPECT_EQ(follow->targetPoint.get(), es[static_cast<size_t>(c.target)].root);
        }
    }
}

TEST_F(WeaponTest, HomingArrowTurnsTowardItsTargetAndFliesStraightOnceItDies) {
    Enemy near = listedEnemy(bowX() + 3, 1000);
    near.root->setLayer(0);  // off the probe's layers: the arrow flies past it to the far one
    Enemy far = listedEnemy(bowX() + 8, 1000);
    Object* arrow = shootArrow();
    ASSERT_NE(arrow, nullptr);
    world.stepSeconds(0.1f);
    Vec3 up = arrow->transform().rotation().rotate({0, 1, 0});
    Vec3 to = far.root->transform().position() - arrow->transform().position();
    // The cross product of the unit vector up with to is |to| times the sine of the angle between
    // them, so this allows a sine of 0.05, about 3 degrees. It would also be near 0 for an arrow
    // pointing straight away, which the check on up.x rules out.
    EXPECT_NEAR(up.x * to.y - up.y * to.x, 0, 0.05f * to.length()) << "its up axis points at the target";
    EXPECT_GT(up.x, 0.9f);

    far.ai->isDead = true;  // dies before the arrow arrives
    Vec3 before = arrow->transform().position();
    world.step();
    Vec3 moved = arrow->transform().position() - before;
    // One step is 1/60 s. up was taken before the target died, so a move along it shows that the
    // arrow keeps its last heading and no longer turns.
    EXPECT_NEAR(moved.x, kArrowSpeed / 60 * up.x, 1e-3f);
    EXPECT_NEAR(moved.y, kArrowSpeed / 60 * up.y, 1e-3f);
}

// A homing arrow flies down to its target's feet, so it strikes an enemy as low as a crab; it passes
// over such an enemy on the way to a farther target, as the bow aims at the farthest one ahead.
TEST_F(WeaponTest, ArrowReachesALowTargetAndPassesOverALowEnemyOnTheWayToAFarOne) {
    struct Case {
        const char* name;
        float lowAt;  // the low enemy's x from the bow
        float farAt;  // a tall enemy farther ahead; 0: none
        bool lowHit;
    } cases[] = {
        {"the low enemy is the target, near", 4, 0, true},
        {"the low enemy is the target, far", 14, 0, true},
        {"a far target beyond it", 4, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) fresh();
        const float x0 = bowX();
        Enemy low = listedEnemy(x0 + c.lowAt);
        auto* box = low.root->get<BoxCollider2D>();
        box->size = {1.4f, 0.9f};  // a crab's body
        // Half the height, so that the box stands on the enemy's origin and reaches only 0.9 above
        // it.
        box->offset = {0, 0.45f};
        std::optional<Enemy> far;
        // A farAt of 0 leaves the optional empty, and the low enemy is then the farthest one ahead
        // and so the target.
        if (c.farAt > 0) far = listedEnemy(x0 + c.farAt);
        Object* arrow = shootArrow();
        ASSERT_NE(arrow, nullptr);
        world.stepSeconds(2.5f);
        // listedEnemy gives 1000 health when none is passed, so any loss at all means a hit.
        EXPECT_EQ(low.health->currentHealth < 1000, c.lowHit);
        if (far) {
            EXPECT_LT(far->health->currentHealth, 1000) << "the target is struck";
        }
    }
}

TEST_F(WeaponTest, ArrowStrikesAnEnemyOnceStopsHomingAndIsGoneAfterItsLifetime) {
    listedEnemy(bowX() - 20);  // the list must hold someone; behind, so the arrow flies straight
    Enemy e = makeEnemy(bowX() + 4, 1000);
    Object* arrow = shootArrow();
    ASSERT_NE(arrow, nullptr);
    // The pointer is good only while the arrow exists. It is read right after the hit, and the end
    // of the arrow is watched through a Ref instead.
    auto* p = arrow->get<Projectile>();
    stepCounting("ArrowHit", 1.0f);
    EXPECT_TRUE(p->isHit);
    EXPECT_TRUE(p->isStop);
    EXPECT_EQ(e.health->currentHealth, 1000.0f - kArrowDamage) << "damaged once, with the template's damage";
    EXPECT_EQ(played("arrow_hit"), 1) << "the enemy's sound 3";
    EXPECT_EQ(spawned("ArrowHit"), 1u);
    EXPECT_EQ(arrow->transform().parent(), &e.root->transform()) << "it sticks in the enemy";
    // The local position is relative to the enemy, so it stays the same even if the enemy moves. A
    // change would mean that the arrow still moves by itself.
    Vec3 stuck = arrow->transform().localPosition();
    world.stepSeconds(0.5f);
    EXPECT_EQ(arrow->transform().localPosition(), stuck) << "no more homing or flight";

    // The Ref turns false once the object is gone, where the raw pointer would dangle.
    Ref<Object> ref(arrow);
    world.stepSeconds(3.0f);
    EXPECT_FALSE(ref) << "a struck arrow still ends at its lifetime";
    EXPECT_EQ(e.health->currentHealth, 1000.0f - kArrowDamage);
}

TEST_F(WeaponTest, ArrowPassesThroughAWallAndABulletStopsAtItWithoutDamage) {
    Enemy e = listedEnemy(bowX() + 9, 1000);
    // The wall stands at 5, between the bow and the enemy at 9, so both shots reach it first.
    wall(bowX() + 5);
    Object* arrow = shootArrow();
    ASSERT_NE(arrow, nullptr);
    stepCounting("ArrowHit", 1.2f);
    // The arrow goes first and leaves the enemy at 1000 - kArrowDamage. The same figure is
    // expected again after the bullet, so any damage the bullet did would show.
    EXPECT_EQ(e.health->currentHealth, 1000.0f - kArrowDamage) << "the arrow went through the wall";
    EXPECT_EQ(spawned("ArrowHit"), 1u);

    // The weapon is changed and given one step before it is armed.
    player->gun();
    world.step();
    gun->ischeckFire = true;
    stepCounting("Bullet");
    ASSERT_EQ(spawned("Bullet"), 1u);
    Ref<Object> bullet(live("Bullet"));
    stepCounting("BulletHit", 0.5f);
    EXPECT_FALSE(bullet) << "gone at the wall";
    EXPECT_EQ(spawned("BulletHit"), 1u);
    EXPECT_EQ(e.health->currentHealth, 1000.0f - kArrowDamage) << "no damage behind the wall";
}

TEST_F(WeaponTest, BulletDamagesTheEnemyWithItsOwnDamageAndIsGone) {
    Enemy e = makeEnemy(gun->transform().position().x + 6, 100);
    player->gun();
    world.step();
    gun->ischeckFire = true;
    stepCounting("Bullet");
    Ref<Object> bullet(live("Bullet"));
    // Without this the check that the bullet is gone would pass even if none had been fired.
    ASSERT_TRUE(bullet);
    EXPECT_EQ(played("gun_shot"), 1);
    stepCounting("BulletHit", 0.5f);
    EXPECT_FALSE(bullet);
    EXPECT_EQ(spawned("BulletHit"), 1u);
    EXPECT_EQ(e.health->currentHealth, 100.0f - kBulletDamage) << "not the saved attack value (25)";
}

// Point-blank: a shot spawned inside an enemy's body strikes it, an arrow and a bullet alike.
TEST_F(WeaponTest, PointBlankShotsStrikeTheEnemyTheyStartIn) {
    // The arrow comes first and uses the fixture as set up; the bullet gets a fresh one, so its
    // enemy starts at full health.
    for (bool arrow : {true, false}) {
        SCOPED_TRACE(arrow ? "arrow" : "bullet");
        if (!arrow) fresh();
        Weapon* weapon = arrow ? bow : gun;
        if (arrow) {
            player->Archer();
        } else {
            player->gun();
        }
        world.step();
        // Read after the weapon has been drawn and a step has run, because the enemy is put at
        // exactly this x for the shot to start inside its body.
        const Vec3 shot = weapon->transform().position();
        Enemy e = listedEnemy(shot.x);
        // If the shot point lay above the enemy's head, the shot would miss for a reason that has
        // nothing to do with point-blank range, so the test stops here.
        ASSERT_LT(shot.y, 1.9f) << "the shot point is within the enemy's height";
        weapon->ischeckFire = true;
        world.stepSeconds(0.2f);
        EXPECT_EQ(e.health->currentHealth, 1000.0f - (arrow ? kArrowDamage : kBulletDamage));
    }
}

// ischeckFire is a flag and not a counter: arming twice during the cooldown leaves one pending
// shot, which goes off when the cooldown ends and clears the flag.
TEST_F(WeaponTest, ArmingTwiceWithinTheCooldownGivesOneShotWhenItEnds) {
    player->gun();
    world.step();
    gun->ischeckFire = true;
    stepCounting("Bullet");
    ASSERT_EQ(spawned("Bullet"), 1u);
    const float cooldown = gun->cooldownLeft();
    // The two short runs below take 0.1 s together, so they are sure to lie within the cooldown.
    ASSERT_GT(cooldown, 0.2f);
    gun->ischeckFire = true;
    stepCounting("Bullet", 0.05f);
    gun->ischeckFire = true;
    stepCounting("Bullet", 0.05f);
    EXPECT_EQ(spawned("Bullet"), 1u) << "nothing during the cooldown";
    EXPECT_TRUE(gun->ischeckFire) << "still armed";
    // 0.1 s has already passed, so this runs 0.1 s beyond the end of the cooldown: enough for the
    // second shot, too little for a third. The extra second after it shows that nothing is left
    // armed.
    stepCounting("Bullet", cooldown);
    EXPECT_EQ(spawned("Bullet"), 2u) << "one shot as it ends";
    stepCounting("Bullet", 1.0f);
    EXPECT_EQ(spawned("Bullet"), 2u);
}

TEST_F(WeaponTest, MuzzleEffectMatchesTheFacingAndIsGoneAQuarterSecondLater) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "facing left" : "facing right");
        if (left) fresh();
        player->gun();
        // The turn is asked for before the step, so that the player faces left by the time the gun
        // is armed. The flash then has to show its Left child and hide the Right one.
        if (left) player->btnMovements(-1);
        world.step();
        player->stopMovement();
        gun->ischeckFire = true;
        world.step();
        Object* flash = live("GunFlash");
        ASSERT_NE(flash, nullptr);
        world.step();  // its first frame picks the variant
        EXPECT_EQ(flash->transform().find("Right")->object().activeSelf(), !left);
        EXPECT_EQ(flash->transform().find("Left")->object().activeSelf(), left);
        Ref<Object> ref(flash);
        // With the step above the flash is now about 1/60 - 0.05 = -0.033 s from its lifetime, so
        // it must still exist. The next 0.1 s takes it past the end.
        world.stepSeconds(DestroyAllEffect::kLifetime - 0.05f);
        EXPECT_TRUE(ref);
        world.stepSeconds(0.1f);
        EXPECT_FALSE(ref) << "DestroyAllEffect";
    }
}

TEST_F(WeaponTest, CooldownWaitsWhileTheWeaponIsPutAway) {
    player->gun();
    world.step();
    gun->ischeckFire = true;
    world.step();
    const float left = gun->cooldownLeft();
    player->empty();
    world.stepSeconds(1.0f);
    // Exactly equal after a full second: while the weapon is away the cooldown neither runs down
    // nor starts over, so putting it away does not shorten the wait.
    EXPECT_EQ(gun->cooldownLeft(), left);
}

}  // namespace
}  // namespace ff::test
