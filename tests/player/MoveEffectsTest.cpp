// The fighter's movement effects: dust while running on the ground, a burst where it lands from a jump,
// streaks through a dash; none of it with fewer effects asked for.
#include <gtest/gtest.h>

#include "content/Build.h"
#include "content/Content.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/testing/AudioRecorder.h"
#include "player/Player.h"
#include "progress/SaveKeys.h"

using namespace ff;

namespace {

// Watches the player's particle systems while it runs, jumps and dashes in a real world. SetUp
// prepares saved settings, audio and content but makes no player: each test calls spawn() itself,
// so it can change a setting first. Until then the player pointer is null and fx() must not be
// used.
class MoveEffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setPrefs(makeMemoryPrefs());
        setAudio(&audioRecorder());
        registerContent();
    }
    void TearDown() override {
        // The world goes first, while the prefs and audio its objects may use are still installed.
        world.clear();
        setPrefs(nullptr);
        setAudio(nullptr);
    }
    void spawn() {
        int ground = layers::define("IsGrounded");
        // Centred at -1 and 2 high, the ground has its top at 0, where the player is placed.
        build::solid(world, "Ground", {0, -1}, {400, 2}, "", ground);
        Object* o = world.instantiate("Player", {0, 0, 0});
        ASSERT_NE(o, nullptr);
        player = o->get<Player>();
        world.stepSeconds(0.5f);  // at rest on the ground
    }
    // Finds the effect by its child name under the player; the name must exist, since nothing here
    // checks for null.
    ParticleSystem& fx(const char* name) {
        return *player->object().transform().find(name)->object().get<ParticleSystem>();
    }
    World world;
    Player* player = nullptr;
};

TEST_F(MoveEffectsTest, RunningLandingAndDashing) {
    spawn();
    EXPECT_FALSE(fx("RunDust").isPlaying()) << "standing still";
    player->btnMovements(1);
    world.stepSeconds(0.3f);
    EXPECT_TRUE(fx("RunDust").isPlaying());
    EXPECT_FALSE(fx("RunDust").particles().empty());
    player->stopMovement();
    world.stepSeconds(0.1f);
    EXPECT_FALSE(fx("RunDust").isPlaying());

    player->Jumping();
    bool dustInTheAir = false, landed = false;
    // The bound ends the loop if no dust ever appears, so the test fails instead of hanging.
    for (int i = 0; i < 240 && !landed; ++i) {
        world.step();
        if (!Player::grounded) dustInTheAir |= !fx("LandDust").particles().empty();
        // About 0.9 s have passed when the jump starts, so time() > 1 skips its first 0.1 s, when
        // the ground test may still say grounded.
        landed = world.time() > 1 && Player::grounded && !fx("LandDust").particles().empty();
    }
    EXPECT_FALSE(dustInTheAir);
    EXPECT_TRUE(landed) << "the landing raised dust";

    world.stepSeconds(1);
    player->ShootPlayer();
    world.stepSeconds(0.1f);
    EXPECT_TRUE(fx("DashTrail").isPlaying());
    EXPECT_FALSE(fx("DashTrail").particles().empty());
    // 0.5 s after the press, beyond the dash's whole course.
    world.stepSeconds(0.4f);
    EXPECT_FALSE(fx("DashTrail").isPlaying()) << "the dash is over";
}

TEST_F(MoveEffectsTest, NoneWithFewerEffects) {
    // Set before spawn(), so the player is created with the setting already in place.
    prefs().setInt(keys::ReduceEffects, 1);
    spawn();
    player->btnMovements(1);
    world.stepSeconds(0.3f);
    player->ShootPlayer();
    world.stepSeconds(0.1f);
    // Running this long does raise dust in the test above, so an empty list here is due to the
    // setting.
    EXPECT_TRUE(fx("RunDust").particles().empty());
    EXPECT_TRUE(fx("DashTrail").particles().empty());
}

}  // namespace
