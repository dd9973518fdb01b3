// Detection, attack and cooldown: the circle, AiMove, the attack animation's events and the damage.
#include "enemies/EnemyAnimationEvent.h"
#include "player/CameraShakeAddOn.h"
#include "tests/enemies/EnemyFixture.h"

namespace ff::test {
namespace {

class DetectionTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        fighter = &player(-60);
        frames(2);
    }
    // Puts the fighter with its centre `ahead` units in front of the enemy (along its facing).
    void inFront(Object& e, float ahead) {
        float dir = ai(e).FacingRight ? 1.0f : -1.0f;
        fighter->transform().setPosition({x(e) + dir * ahead, 0, 0});
        frames(2);
    }
    void away() {
        fighter->transform().setPosition({-60, 0, 0});
        frames(2);
    }
    Object* fighter = nullptr;
};

TEST_F(DetectionTest, PlayerInTheCircleStopsTheEnemyAndStartsTheAttackEmptyCircleWalksAgain) {
    Object& e = enemy("Enemy", 0, -20, 20);
    frames(30);  // walking left
    ASSERT_TRUE(ai(e).AiMove);
    EXPECT_EQ(anim(e).currentState(), "Run");

    inFront(e, 1.4f);
    EXPECT_FALSE(ai(e).AiMove);
    EXPECT_EQ(anim(e).currentState(), "Attack");
    ASSERT_EQ(detect(e).enemyHit.size(), 1u);
    float held = x(e);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(x(e), held) << "an enemy with the player in reach stands";

    away();
    EXPECT_TRUE(ai(e).AiMove);
    EXPECT_EQ(anim(e).currentState(), "Run");
    seconds(0.3f);
    EXPECT_LT(x(e), held - 0.5f);
}

TEST_F(DetectionTest, TheHitFrameDamagesThePlayerInTheCircleAndTheSwingStartsTheCooldown) {
    Object& e = enemy("Enemy", 0, -20, 20);
    frames(30);
    inFront(e, 1.4f);
    PlayerHealth& hp = health(*fighter);
    ASSERT_FLOAT_EQ(hp.currentHealth, 200);
    // "Attack" calls Damage at 0.4 s and cooling at 0.75 s.
    seconds(0.5f);
    EXPECT_FLOAT_EQ(hp.currentHealth, 200 - detect(e).damage);
    EXPECT_EQ(fighter->get<Player>()->_playerAnimator->currentState(), "Hit");
    EXPECT_FALSE(detect(e).cooling);
    seconds(0.35f);
    EXPECT_TRUE(detect(e).cooling);
}

TEST_F(DetectionTest, APlayerWhoLeftBeforeTheHitFrameTakesNoDamage) {
    Object& e = enemy("Enemy", 0, -20, 20);
    frames(30);
    inFront(e, 1.4f);
    seconds(0.2f);
    away();
    seconds(0.4f);
    EXPECT_FLOAT_EQ(health(*fighter).currentHealth, 200);
}

TEST_F(DetectionTest, CooldownTicksTwiceAFrameWithThePlayerInReachAndOnceAndEndlesslyWithout) {
    struct Case {
        bool playerInReach;
        float ticksPerFrame;
    };
    for (Case c : {Case{true, 2}, Case{false, 1}}) {
        SCOPED_TRACE(c.playerInReach ? "player in reach" : "circle empty");
        Object& e = enemy("Enemy", 0, -20, 20);
        frames(30);
        anim(e).setEnabled(false);  // no animation events: the ticks alone
        if (c.playerInReach) inFront(e, 1.4f);
        DetectToAttack& d = detect(e);
        d.cooling = true;
        d.timer = 10;
        frames(12);
        EXPECT_NEAR(d.timer, 10 - c.ticksPerFrame * 12 * kFrame, 1e-4f);
        EXPECT_TRUE(d.cooling);
        if (!c.playerInReach) {
            // Walking, the cooldown never ends: the timer falls below 0 and keeps falling.
            d.timer = 0.05f;
            frames(30);
            EXPECT_LT(d.timer, -0.3f);
            EXPECT_TRUE(d.cooling);
            // The first tick with the player back ends it.
            inFront(e, 1.4f);
            EXPECT_FALSE(d.cooling);
        }
        away();
        w.destroy(e);
        frames(1);
    }
}

TEST_F(DetectionTest, WithThePlayerInReachTheCooldownLastsHalfItsLength) {
    Object& e = enemy("Enemy", 0, -20, 20);
    frames(30);
    anim(e).setEnabled(false);
    inFront(e, 1.4f);
    DetectToAttack& d = detect(e);
    const float length = d.cooldownLength();
    d.cooling = true;
    d.timer = length;
    int n = 0;
    while (d.cooling && n < 1000) {
        frames(1);
        ++n;
    }
    EXPECT_NEAR(n * kFrame, length / 2, 2 * kFrame);
}

TEST_F(DetectionTest, CrabSeenOnItsLeftAttacksWithAttackR) {
    Object& crab = enemy("Crab", 0, -20, 20);
    frames(10);
    // Left box first (the detection point moves left), then into the circle on that side.
    fighter->transform().setPosition({x(crab) - 3.5f, 0, 0});
    frames(2);
    ASSERT_TRUE(ai(crab).ischeckCrabRiteLeft);
    fighter->transform().setPosition({x(crab) - 1.4f, 0, 0});
    frames(2);
    EXPECT_EQ(anim(crab).currentState(), "Attack_R");
}

TEST_F(DetectionTest, DeadEnemyNeitherDetectsNorAttacks) {
    Object& e = enemy("Enemy", 0, -20, 20);
    frames(30);
    ai(e).isDead = true;
    bool walking = ai(e).AiMove;
    inFront(e, 1.4f);
    EXPECT_EQ(ai(e).AiMove, walking);
    EXPECT_TRUE(detect(e).enemyHit.empty());
    EXPECT_NE(anim(e).currentState(), "Attack");
}

TEST_F(DetectionTest, PlayerBelowZeroHealthTakesNoMoreDamageButStillPlaysHit) {
    Object& e = enemy("Enemy", 0, -20, 20);
    frames(30);
    inFront(e, 1.4f);
    PlayerHealth& hp = health(*fighter);
    hp.currentHealth = -1;  // dying, not yet marked dead
    fighter->get<Player>()->isDead = false;
    detect(e).Damage();
    EXPECT_FLOAT_EQ(hp.currentHealth, -1);
    EXPECT_EQ(fighter->get<Player>()->_playerAnimator->currentState(), "Hit");
}

TEST_F(DetectionTest, BossBlowShakesTheCamera) {
    Object& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.add<Camera>();
    auto& shake = cam.add<CameraShakeAddOn>();
    Object& boss = enemy("Boss", 0, -20, 20);
    frames(30);
    inFront(boss, 1.9f);
    // The boss's "Attack" asks for the shake at its hit frame (0.6 s).
    bool asked = false;
    for (int i = 0; i < 50 && !asked; ++i) {
        frames(1);
        asked = shake.strength() > 0;
    }
    EXPECT_TRUE(asked);
}

}  // namespace
}  // namespace ff::test
