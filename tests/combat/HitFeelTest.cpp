// How a landed blow feels: the combo's cooldown and the enemy's attack cooldown keep their game-time
// lengths under the hit-stop, the clock comes back, and the struck body's flash, the camera kick and
// the choice of fewer effects.
#include "player/HitFeedback.h"
#include "player/HitStop.h"
#include "player/ImpactShake.h"
#include "progress/SaveKeys.h"
#include "tests/combat/CombatFixture.h"

using namespace ff;
using namespace ff::test;

namespace {

class HitFeelTest : public CombatTest {
protected:
    // Frames and game seconds from a punch until the punch button is pressable again.
    struct Cooldown {
        int frames = 0;
        double gameSeconds = 0;
    };
    Cooldown punchCooldown() {
        double t0 = world.time();
        punchButton().click();
        Cooldown c;
        while (!punchButton().interactable && c.frames < 200) world.step(), ++c.frames;
        c.gameSeconds = world.time() - t0;
        return c;
    }
};

TEST_F(HitFeelTest, TheComboCooldownKeepsItsGameTimeUnderTheHitStop) {
    Cooldown air = punchCooldown();  // nothing in reach: no hit-stop
    world.stepSeconds(0.5f);
    Enemy e = enemyInReach(1000);
    Cooldown hit = punchCooldown();
    ASSERT_LT(e.health->currentHealth, 1000.0f) << "the punch landed";
    EXPECT_NEAR(hit.gameSeconds, air.gameSeconds, 1e-4) << "0.185 s of game time either way";
    EXPECT_GE(air.gameSeconds, 0.185);
    // 0.066 s of frozen clock is four frames at 60 Hz.
    EXPECT_EQ(hit.frames - air.frames, 4);
    EXPECT_EQ(world.timeScale(), 1.0f) << "the clock runs again";

    // The combo's next step follows at once, as it would without the freeze.
    punchButton().click();
    EXPECT_EQ(playerAnim().currentState(), "Kick2");
}

TEST_F(HitFeelTest, AFreezeHoldsTheLongerRequestAndGivesBackTheScaleItFound) {
    world.setTimeScale(0.5f);
    HitStop::request(world, 0.05f);
    HitStop::request(world, 0.02f);  // shorter: the 0.05 s stands
    EXPECT_EQ(world.timeScale(), 0.0f);
    double t0 = world.time();
    world.stepSeconds(0.04f);
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_EQ(world.time(), t0) << "no game time passes while frozen";
    world.stepSeconds(0.02f);
    EXPECT_EQ(world.timeScale(), 0.5f);
}

TEST_F(HitFeelTest, AStruckBodyFlashesForTwoFramesAndAKillKicksTheCamera) {
    Object& cam = build::object(world, "Main Camera", nullptr, {0, 0, -10});
    cam.setTag("MainCamera");
    cam.add<Camera>();
    auto& shake = cam.add<ImpactShake>();
    Enemy e = enemyInReach(30);
    auto& rig = e.model->add<RigRenderer>();
    auto& fb = e.root->add<HitFeedback>();
    fb.health = Ref<PlayerHealth>(*e.health);
    fb.rig = Ref<RigRenderer>(rig);
    world.step();

    e.health->takeDamage(10);
    std::vector<float> flashes;
    for (int i = 0; i < 4; ++i) world.step(), flashes.push_back(rig.flash);
    EXPECT_EQ(flashes, (std::vector<float>{1, 1, 0, 0}));
    EXPECT_EQ(shake.strength(), 0.0f) << "a grunt's hit does not move the camera";

    e.health->takeDamage(25);  // the killing blow
    world.step();
    EXPECT_GT(shake.strength(), 0.15f);
    world.step();  // the camera ran before the body this frame: the kick shows on the next
    float moved = cam.transform().position().xy().length();
    EXPECT_GT(moved, 0.15f);
    EXPECT_LE(moved, 0.25f);
    world.stepSeconds(0.3f);
    EXPECT_EQ(shake.strength(), 0.0f);
    EXPECT_NEAR(cam.transform().position().xy().length(), 0.0f, 1e-5f) << "the kick is taken back";
}

TEST_F(HitFeelTest, FewerEffectsLeavesOutTheFlashTheFreezeAndTheKick) {
    prefs().setInt(keys::ReduceEffects, 1);
    Object& cam = build::object(world, "Main Camera", nullptr, {0, 0, -10});
    cam.setTag("MainCamera");
    cam.add<Camera>();
    auto& shake = cam.add<ImpactShake>();
    Enemy e = enemyInReach(25);
    auto& rig = e.model->add<RigRenderer>();
    auto& fb = e.root->add<HitFeedback>();
    fb.health = Ref<PlayerHealth>(*e.health);
    fb.rig = Ref<RigRenderer>(rig);
    world.step();
    punchButton().click();
    bool flashed = false, frozen = false;
    for (int i = 0; i < 30; ++i) {
        world.step();
        flashed |= rig.flash > 0;
        frozen |= world.timeScale() != 1;
    }
    EXPECT_LE(e.health->currentHealth, 0.0f) << "the punch killed it";
    EXPECT_FALSE(flashed);
    EXPECT_FALSE(frozen);
    EXPECT_EQ(shake.strength(), 0.0f);
}

}  // namespace
