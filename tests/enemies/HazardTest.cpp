// Deadly triggers and the level boundary, lifts that carry the player, and the flashing health bar.
#include "enemies/DeactivateBar.h"
#include "enemies/LifterMovementScript.h"
#include "player/CameraController.h"
#include "tests/enemies/EnemyFixture.h"

namespace ff::test {
namespace {

// One row of the table. `name` is both the zone built and part of the test's name, while
// `boundary` is the expected outcome: true means the body ends up kinematic and the camera stops
// following, false means neither happens.
struct DeadlyCase {
    const char* name;
    float healthBefore;
    bool boundary;
};

class DeadlyZoneTest : public EnemyTest, public ::testing::WithParamInterface<DeadlyCase> {};

TEST_P(DeadlyZoneTest, TouchKillsAtAnyHealthAndOnlyTheBoundaryFreezesTheBodyAndStopsTheCamera) {
    const DeadlyCase c = GetParam();
    Object& cam = w.createObject("Main Camera");
    cam.setTag("MainCamera");
    cam.add<Camera>();
    auto& follow = cam.add<CameraController>();
    Object& fighter = player(0);
    follow.target = Ref<Object>(fighter);
    follow.isFollow = true;
    buildDeadlyZone(w, c.name, {20, 1}, {2, 2});
    frames(5);
    PlayerHealth& hp = health(fighter);
    // Written after the first five frames, so the touch meets the row's value rather than the 200
    // in the save.
    hp.currentHealth = c.healthBefore;

    fighter.transform().setPosition({20, 0.1f, 0});
    frames(2);
    EXPECT_LE(hp.currentHealth, 0);
    EXPECT_TRUE(fighter.get<Player>()->isDead);
    auto* body = fighter.get<Rigidbody2D>();
    EXPECT_EQ(body->isKinematic(), c.boundary);
    EXPECT_EQ(follow.isFollow, !c.boundary);
    // Position is compared exactly after another half second, so even a slight drift or fall of
    // the frozen body fails.
    if (c.boundary) {
        Vec3 at = fighter.transform().position();
        seconds(0.5f);
        EXPECT_EQ(fighter.transform().position(), at) << "stopped where it left the level";
        EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Zones, DeadlyZoneTest,
                         ::testing::Values(DeadlyCase{"Spikes", 200, false}, DeadlyCase{"Spikes", 37, false},
                                           DeadlyCase{"OutBoundary", 200, true}, DeadlyCase{"OutBoundary", 12, true}),
                         [](const auto& info) {
                             // Each zone name occurs twice, so the health keeps the names unique,
                             // as in Spikes200 and Spikes37. The cast to int avoids a decimal
                             // point, which gtest does not accept in a test name.
                             return std::string(info.param.name) +
                                    std::to_string(static_cast<int>(info.param.healthBefore));
                         });

TEST_F(EnemyTest, DeadlyZoneLetsEnemiesPass) {
    buildDeadlyZone(w, "OutBoundary", {0, 1}, {2, 2});
    Object& grunt = enemy("Enemy", 0, -3, 3);
    seconds(1);
    EXPECT_FLOAT_EQ(health(grunt).currentHealth, health(grunt).maxHealth);
    EXPECT_FALSE(grunt.get<Rigidbody2D>()->isKinematic());
}

// --- lifts -------------------------------------------------------------------------------------

class LiftTest : public EnemyTest {
protected:
    void SetUp() override {
        // Must come first: it registers the content and lays the ground before the lift and the
        // player are created.
        EnemyTest::SetUp();
        lift = &buildLift(w, "Lift", {30, 3}, {4, 0.5f}, {6, 0, 0}, 1.0f, 0.25f);
        fighter = &player(-30);
        frames(2);
    }
    Object* lift = nullptr;
    Object* fighter = nullptr;
};

TEST_F(LiftTest, GlidesToItsEndPointAndBackForeverAfterItsDelay) {
    // The lift started in the first frame; the first leg begins Delay (0.25 s) later.
    const double begin = 1.0 / 60 + 0.25;
    // Steps the world up to time t, so calls must use ascending times. The small slack absorbs
    // rounding in the summed frames: `begin` is 16/60 s, and a sum just short of it would
    // otherwise run a 17th frame.
    auto until = [&](double t) {
        while (w.time() < t - 1e-6) frames(1);
        return lift->transform().position().x;
    };
    EXPECT_FLOAT_EQ(until(begin), 30) << "still waiting";
    // Half a leg is 30 + 6 * 0.5 = 33. One frame moves the lift 0.1, so the 0.01 tolerance catches
    // a leg that is a single frame early or late.
    EXPECT_NEAR(until(begin + 0.5), 33, 0.01f) << "linear";
    for (int leg = 1; leg <= 5; ++leg) EXPECT_NEAR(until(begin + leg), leg % 2 ? 36 : 30, 0.01f) << "leg " << leg;
}

TEST_F(LiftTest, CarriesAPlayerStandingOnItThroughEveryTurnAndLetsGoWithNoParent) {
    // The lift's top is at 3 + 0.25 = 3.25, so the player drops 0.15 onto it.
    fighter->transform().setPosition({lift->transform().position().x, 3.4f, 0});
    seconds(0.2f);
    ASSERT_EQ(fighter->transform().parent(), &lift->transform()) << "the landing made it a rider";
    Vec3 riding = fighter->transform().localPosition();
    // Local coordinates stay put only if the player moves with the lift; one left behind would
    // drift by almost 6 during the first leg.
    for (int leg = 0; leg < 4; ++leg) {
        seconds(1.0f);
        Vec3 now = fighter->transform().localPosition();
        EXPECT_NEAR(now.x, riding.x, 0.02f) << "leg " << leg;
        EXPECT_NEAR(now.y, riding.y, 0.02f) << "leg " << leg;
    }
    fighter->transform().setPosition({0, 0, 0});  // stepped off
    frames(3);
    EXPECT_EQ(fighter->transform().parent(), nullptr);
}

TEST_F(LiftTest, CarriesOnlyThePlayer) {
    Object& crate = w.createObject("Crate");
    crate.add<Rigidbody2D>();
    crate.add<BoxCollider2D>().size = {0.8f, 0.8f};
    // The crate's underside starts at 3.8 - 0.4 = 3.4, the height the player is dropped from in
    // the test above.
    crate.transform().setPosition({lift->transform().position().x, 3.8f, 0});
    seconds(0.3f);
    EXPECT_EQ(crate.transform().parent(), nullptr);
}

// --- health bars --------------------------------------------------------------------------------

TEST_F(EnemyTest, BarShowsForHalfASecondFromTheHitThatFirstShowedIt) {
    Object& grunt = enemy("Enemy", 0, 0, 0);
    frames(2);
    Object& bar = grunt.transform().find("HealthBar")->object();
    ASSERT_FALSE(bar.activeSelf());
    health(grunt).takeDamage(10);
    EXPECT_TRUE(bar.activeSelf());
    seconds(0.3f);
    health(grunt).takeDamage(10);  // while shown: no new half second
    // Now 0.45 s after the first hit; the next step makes it 0.55 s. Had the second hit restarted
    // the time, the bar would stay up until 0.8 s.
    seconds(0.15f);
    EXPECT_TRUE(bar.activeSelf());
    seconds(0.1f);
    EXPECT_FALSE(bar.activeSelf()) << "0.5 s after the first hit";
    health(grunt).takeDamage(10);
    seconds(0.45f);
    EXPECT_TRUE(bar.activeSelf());
    seconds(0.1f);
    EXPECT_FALSE(bar.activeSelf());
    // Three hits of 10 leave 0.7 of the bar's width.
    EXPECT_NEAR(health(grunt)._HealthBar->transform().localScale().x, 0.7f, 1e-5f);
}

TEST_F(EnemyTest, DeactivateBarHidesItsObjectOnceAfterTheFirstStart) {
    Object& o = w.createObject("StartBar");
    o.add<DeactivateBar>();
    seconds(0.65f);
    EXPECT_TRUE(o.activeSelf());
    seconds(0.1f);
    EXPECT_FALSE(o.activeSelf());
    // The second that follows outlasts the 0.65 to 0.75 s window in which the first hiding fell,
    // so a repeated countdown would show.
    o.setActive(true);
    seconds(1);
    EXPECT_TRUE(o.activeSelf()) << "later enablings start nothing";
}

}  // namespace
}  // namespace ff::test
