// The small stand-alone behaviours: the integer-health target, the keyboard walker and the trigger
// that logs enemies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Build.h"
#include "content/Content.h"
#include "platform/animation.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "player/Enemy.h"
#include "player/GetAttactObject.h"
#include "player/PlayerController.h"

namespace ff::test {
namespace {

class SmallBehavioursTest : public ::testing::Test {
protected:
    // Preferences in memory keep a test from reading or leaving stored values. The log sink copies
    // each line, because the string_view need not outlast the call.
    void SetUp() override {
        setPrefs(makeMemoryPrefs());
        registerContent();
        input::reset();
        setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    // The sink holds this and must be removed first. lines is destroyed before world, so a message
    // logged while the world is torn down would otherwise reach a dead vector.
    void TearDown() override {
        setLogSink(nullptr);
        input::reset();
        setPrefs(nullptr);
    }
    // Objects marked for destruction can still be in the world's list, so they are left out;
    // otherwise an effect or target on its way out would be counted.
    int named(const std::string& name) const {
        int n = 0;
        for (auto& o : world.objects()) n += o->name() == name && !o->isDestroying();
        return n;
    }
    World world;
    std::vector<std::string> lines;
};

TEST_F(SmallBehavioursTest, EnemyHitToZeroShakesTheCameraAndIsRemovedWithItsDeathEffectNextFrame) {
    Object& cam = build::object(world, "Cam");
    auto& camAnim = cam.add<Animator>();
    Object& target = build::object(world, "Target", nullptr, {3, 1, 0});
    auto& e = target.add<ff::Enemy>();
    e.health = 5;
    e.camAnim = Ref<Animator>(camAnim);
    // Two different templates, so that the explosion and the death effect can be counted apart by
    // name.
    e.explosion = "BulletHit";
    e.deathEffect = "ArrowHit";
    world.step();
    Ref<Object> ref(target);

    e.TakeDamage(5);
    EXPECT_EQ(e.health, 0);
    EXPECT_EQ(named("BulletHit"), 1) << "the explosion, at once";
    EXPECT_EQ(named("ArrowHit"), 0);
    EXPECT_TRUE(ref) << "removed in the next frame, not inside the hit";
    world.step();
    EXPECT_FALSE(ref);
    ASSERT_EQ(named("ArrowHit"), 1);
    // The death effect appears where the target stood, although the target itself is already gone.
    EXPECT_EQ(world.find("ArrowHit")->transform().position(), (Vec3{3, 1, 0}));
}

// TakeDamage is never called here, so the removal has to come from a check made in the frame and
// not from the hit.
TEST_F(SmallBehavioursTest, EnemyStartingWithoutHealthGoesInItsFirstFrame) {
    Object& target = build::object(world, "Target");
    target.add<ff::Enemy>().health = 0;
    Ref<Object> ref(target);
    world.step();
    EXPECT_FALSE(ref);
}

TEST_F(SmallBehavioursTest, PlayerControllerWalksAtItsSpeedWhileTheKeyIsHeld) {
    Object& walker = build::object(world, "Walker", nullptr, {0, 5, 0});
    auto& body = walker.add<Rigidbody2D>();
    // Nothing lies beneath the walker, so without this it would fall while its walk is measured.
    body.gravityScale = 0;
    walker.add<BoxCollider2D>();
    auto& anim = walker.add<Animator>();
    walker.add<PlayerController>().speed = 4;
    world.step();

    input::setAxisHorizontal(1);
    const float x0 = walker.transform().position().x;
    world.stepSeconds(1.0f);
    // Speed 4 for 1 s gives 4 units; the margin allows for the frames in which the walk gets
    // going.
    EXPECT_NEAR(walker.transform().position().x - x0, 4.0f, 0.1f);
    EXPECT_TRUE(anim.getBool("isRunning"));

    input::setAxisHorizontal(0);
    // One step lets the released key take effect before the resting place is noted.
    world.step();
    const float x1 = walker.transform().position().x;
    world.stepSeconds(0.5f);
    EXPECT_NEAR(walker.transform().position().x, x1, 1e-3f);
    EXPECT_FALSE(anim.getBool("isRunning"));
}

TEST_F(SmallBehavioursTest, GetAttactObjectLogsTheEnemiesThatEnterIt) {
    Object& zone = build::object(world, "Zone", nullptr, {0, 0, 0});
    auto& box = zone.add<BoxCollider2D>();
    box.isTrigger = true;
    box.size = {4, 4};
    zone.add<GetAttactObject>();
    for (const char* tag : {"Enemy", "Player"}) {
        // The name differs from the tag, so the log line shows that the tag decides and the name
        // is what gets written.
        Object& o = build::object(world, std::string(tag) == "Enemy" ? "Grunt7" : "Hero", nullptr, {0, 6, 0});
        o.setTag(tag);
        o.add<Rigidbody2D>();
        o.add<BoxCollider2D>();
    }
    // Drops whatever was logged during the set-up, as the whole list is compared below.
    lines.clear();
    world.stepSeconds(1.5f);
    // Both objects fall from y = 6 into the zone, which spans -2 to 2. The exact list shows one
    // line for the enemy and none for the player.
    EXPECT_EQ(lines, (std::vector<std::string>{"Grunt7"}));
}

}  // namespace
}  // namespace ff::test
