// The laser enemy: its zone holds the patrol, the firing cycle runs on the animation events, and the
// beam burns 0.4 per frame of contact unless a wall is in the way.
#include "enemies/LaserBeamScript.h"
#include "tests/enemies/EnemyFixture.h"

namespace ff::test {
namespace {

class LaserTest : public EnemyTest {
protected:
    void SetUp() override {
        EnemyTest::SetUp();
        fighter = &player(-60);
        laser = &enemy("LaserEnemy", 0, -30, 30);
        frames(30);  // turned left and walking that way
        ASSERT_FALSE(ai(*laser).FacingRight);
    }
    Object& beam() { return model(*laser).transform().find("Beam")->object(); }
    // In the zone (8 units either way), clear of the side boxes and of the attack circle.
    void intoZone() {
        fighter->transform().setPosition({x(*laser) - 6, 0, 0});
        frames(2);
    }
    // Runs frames until the beam is up (the wind-up takes 0.6 s).
    bool untilBeam() {
        for (int i = 0; i < 120; ++i) {
            if (beam().activeSelf()) return true;
            frames(1);
        }
        return false;
    }
    Object* fighter = nullptr;
    Object* laser = nullptr;
};

TEST_F(LaserTest, FiringLaserEnemyStandsStillAndWalksOnOnceThePlayerLeaves) {
    intoZone();
    EXPECT_TRUE(ai(*laser).IsLaser);
    EXPECT_TRUE(detect(*laser).isLaser);
    EXPECT_EQ(anim(*laser).currentState(), "EndermanLaser_Start");
    float held = x(*laser);
    seconds(2);
    EXPECT_TRUE(ai(*laser).AiMove) << "walking is allowed; firing alone holds it";
    EXPECT_FLOAT_EQ(x(*laser), held);

    fighter->transform().setPosition({-60, 0, 0});
    frames(2);
    EXPECT_FALSE(ai(*laser).IsLaser);
    EXPECT_FALSE(beam().activeSelf());
    seconds(0.5f);
    EXPECT_LT(x(*laser), held - 1);
}

TEST_F(LaserTest, IsLaserHoldsOnlyTheLaserEnemy) {
    Object& grunt = enemy("Enemy", 40, 20, 60);
    frames(30);
    ai(grunt).IsLaser = true;
    float from = x(grunt);
    seconds(0.5f);
    EXPECT_LT(x(grunt), from - 1);
}

TEST_F(LaserTest, CycleRepeatsWhileThePlayerStaysInTheZone) {
    intoZone();
    ASSERT_TRUE(untilBeam());
    EXPECT_EQ(anim(*laser).currentState(), "EndermanLaser_Shot");
    // Shot (1.6 s) ends the beam and plays End; End's BackToWork starts the wind-up again.
    bool down = false, again = false;
    for (int i = 0; i < 150 && !again; ++i) {
        frames(1);
        down |= !beam().activeSelf();
        again = down && anim(*laser).currentState() == "EndermanLaser_Start";
    }
    EXPECT_TRUE(again);
}

// The parameter: a wall stands between the laser enemy and the player.
class LaserBeamTest : public LaserTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LaserBeamTest, BeamBurnsPointFourPerFrameOfContactUnlessAWallIsInTheWay) {
    const bool wall = GetParam();
    const float wallX = x(*laser) - 3;
    if (wall) build::solid(w, "Wall", {wallX, 2}, {0.5f, 4}, "", 0);
    intoZone();
    ASSERT_TRUE(untilBeam());
    frames(2);
    PlayerHealth& hp = health(*fighter);
    float before = hp.currentHealth;
    frames(10);
    Object& impact = beam().transform().find("EndPart")->object();
    if (wall) {
        EXPECT_FLOAT_EQ(hp.currentHealth, before);
        EXPECT_FALSE(impact.activeSelf());
        EXPECT_NEAR(beam().get<LineRenderer>()->points[1].x, wallX + 0.25f, 1e-3f) << "the beam ends at the wall";
    } else {
        EXPECT_NEAR(before - hp.currentHealth, 10 * 0.4f, 1e-3f);
        EXPECT_TRUE(impact.activeSelf());
        EXPECT_NEAR(impact.transform().position().x, x(*fighter) + 0.45f, 1e-3f) << "at the player's near side";
    }
}

INSTANTIATE_TEST_SUITE_P(Open, LaserBeamTest, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(Wall, LaserBeamTest, ::testing::Values(true));

TEST_F(LaserTest, PlayerSteppingIntoTheSideBoxInFrontOfAFiringEnemyIsStillBurnt) {
    intoZone();
    ASSERT_TRUE(untilBeam());
    // The left box flips the facing flag although the model already faces that way.
    fighter->transform().setPosition({x(*laser) - 3.5f, 0, 0});
    frames(2);
    PlayerHealth& hp = health(*fighter);
    float before = hp.currentHealth;
    frames(10);
    EXPECT_NEAR(before - hp.currentHealth, 10 * 0.4f, 1e-3f);
    EXPECT_LT(beam().get<LineRenderer>()->points[1].x, x(*laser)) << "the beam points the way the model faces";
    EXPECT_FALSE(ai(*laser).FacingRight);
    EXPECT_NEAR(yaw(*laser), 110, 1e-3f);
}

// The parameter: the player is still in the zone when the enemies are shown again.
class LaserHiddenTest : public LaserTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LaserHiddenTest, AnEnemyHiddenMidBeamChecksItsZoneWhenShownAgain) {
    const bool stillInside = GetParam();
    intoZone();
    ASSERT_TRUE(untilBeam());
    Object& enemies = w.createObject("Enemies");
    laser->transform().setParent(&enemies.transform(), true);
    enemies.setActive(false);  // as the revive offer hides them
    frames(2);
    if (!stillInside) fighter->transform().setPosition({-60, 0, 0});
    frames(2);
    enemies.setActive(true);
    frames(3);
    EXPECT_EQ(ai(*laser).IsLaser, stillInside);
    EXPECT_EQ(detect(*laser).isLaser, stillInside);
    if (stillInside) {
        EXPECT_EQ(anim(*laser).currentState(), "EndermanLaser_Start") << "the cycle starts again";
        EXPECT_TRUE(untilBeam());
    } else {
        EXPECT_FALSE(beam().activeSelf());
        float held = x(*laser);
        seconds(0.5f);
        EXPECT_LT(x(*laser), held - 1) << "walking again";
    }
}

INSTANTIATE_TEST_SUITE_P(PlayerLeft, LaserHiddenTest, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(PlayerStayed, LaserHiddenTest, ::testing::Values(true));

TEST_F(LaserTest, BeamHumsOnlyWithSoundOn) {
    for (int sound : {0, 1}) {
        SCOPED_TRACE(sound);
        prefs().setInt(keys::Sound, sound);
        beam().setActive(true);
        EXPECT_EQ(beam().get<AudioSource>()->enabled(), sound == 0);
        beam().setActive(false);
    }
}

}  // namespace
}  // namespace ff::test
