// The player controller in a real world: physics, animator, routines, stepped frame by frame.
#include <gtest/gtest.h>

#include "content/Build.h"
#include "content/Content.h"
#include "platform/audio.h"
#include "platform/prefs.h"
#include "platform/testing/AudioRecorder.h"
#include "player/Player.h"

using namespace ff;

namespace {

// Drives the player controller through its own button methods and reads back position, velocity,
// animator flags, weapons and sounds. SetUp installs in-memory prefs and the audio recorder, lays
// the ground, makes a player and lets it settle, so each test starts at rest and grounded. Time
// passes only when a test steps the world; a check right after a call therefore sees its immediate
// effect, before physics has acted.
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        setPrefs(makeMemoryPrefs());
        setAudio(&audioRecorder());
        // The recorder is shared between tests, so sounds from an earlier one would spoil the
        // counts.
        audioRecorder().clear();
        registerContent();
        int ground = layers::define("IsGrounded");
        build::solid(world, "Ground", {0, -1}, {400, 2}, "", ground);
        Object* o = world.instantiate("Player", {0, 0, 0});
        ASSERT_NE(o, nullptr);
        player = o->get<Player>();
        body = o->get<Rigidbody2D>();
        settle();
    }
    void TearDown() override {
        setPrefs(nullptr);
        setAudio(nullptr);
    }
    // Let the body come to rest on the ground.
    void settle() { world.stepSeconds(0.5f); }
    int played(const std::string& clip) {
        int n = 0;
        for (auto& c : audioRecorder().clipsPlayed()) n += c == clip;
        return n;
    }
    // Gives the index of the active button when exactly one is active. Otherwise the result is
    // below any index and tells how many were: none gives -10, two give -12.
    int activeFightButton() {
        int which = -1, count = 0;
        for (int i = 0; i < 4; ++i)
            if (player->fightBtns[i]->activeSelf()) {
                which = i;
                ++count;
            }
        return count == 1 ? which : -10 - count;
    }

    World world;
    Player* player = nullptr;
    Rigidbody2D* body = nullptr;
};

TEST_F(PlayerTest, HoldingRightWalksMaxSpeedUnitsPerSecondAndLeftTurnsAtOnce) {
    ASSERT_TRUE(Player::grounded);
    float x0 = player->transform().position().x;
    player->btnMovements(+1);
    world.stepSeconds(1.0f);
    // 12.5 units in the first second leaves no room for a slow start: full speed applies from the
    // press.
    EXPECT_NEAR(player->transform().position().x - x0, 12.5f, 0.05f);
    EXPECT_TRUE(player->FacingRight);

    player->btnMovements(-1);
    world.step();
    EXPECT_FALSE(player->FacingRight);
    // Turning is a half turn about y, not a mirrored scale.
    EXPECT_NEAR(player->transform().eulerAngles().y, 180.0f, 1e-3f);
    // Measured after the turning step, so the half second is all leftward: 12.5 * 0.5 = 6.25.
    float x1 = player->transform().position().x;
    world.stepSeconds(0.5f);
    EXPECT_NEAR(player->transform().position().x - x1, -6.25f, 0.05f);

    player->stopMovement();
    float x2 = player->transform().position().x;
    world.stepSeconds(0.5f);
    EXPECT_NEAR(player->transform().position().x, x2, 0.01f);
    EXPECT_FALSE(player->FacingRight) << "a speed of 0 never turns the character";
}

TEST_F(PlayerTest, AirJumpCancelsMomentumAndRisesAt35AndAThirdPressDoesNothing) {
    player->Jumping();
    EXPECT_NEAR(body->velocity().y, player->jumpForce, 0.01f);
    // True here means the air jump is still to be had; using it clears the flag.
    EXPECT_TRUE(player->isDoubleJump);
    world.stepSeconds(0.2f);
    body->setVelocity({5, body->velocity().y});  // some sideways momentum to cancel
    player->Jumping();
    // Read before any step, so gravity has not yet touched the 35.
    EXPECT_NEAR(body->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body->velocity().y, 35.0f, 0.01f);
    EXPECT_FALSE(player->isDoubleJump);
    world.step();
    // Taken just before the press: a third jump that counted would put the speed back to 35
    // instead of leaving it as it was.
    Vec2 v = body->velocity();
    player->Jumping();
    EXPECT_EQ(body->velocity().y, v.y);
    EXPECT_EQ(played("jump"), 2);
}

TEST_F(PlayerTest, LandingDustAtTheSixTenthsMarkOnlyWhenGroundedThen) {
    // A low hop lands well within 0.6 s: dust and the landing sound at 0.6 s.
    player->jumpForce = 4.0f;
    player->Jumping();
    world.stepSeconds(0.55f);
    // The hop is already over, yet there is no sound: the check runs on a timer from the jump, not
    // at touchdown.
    EXPECT_EQ(played("land"), 0);
    world.stepSeconds(0.1f);
    EXPECT_EQ(played("land"), 1);
    EXPECT_TRUE(player->groundHit->isPlaying());

    // A high jump still in the air at 0.6 s gets neither, even when it lands later.
    world.stepSeconds(1.0f);
    player->jumpForce = 40.0f;  // about 0.9 s in the air under the template's pull
    player->Jumping();
    world.stepSeconds(3.0f);
    // It did land in the end, so the unchanged count below shows that a late landing is not made
    // up for.
    EXPECT_TRUE(Player::grounded);
    EXPECT_EQ(played("land"), 1);
}

TEST_F(PlayerTest, SecondDashWithinItsTimeOnlyClearsArcherFiring) {
    player->ShootPlayer();
    EXPECT_TRUE(player->isPlayerShoot);
    float vx = body->velocity().x;
    // Heavier bodies dash slower: the push is divided by the mass.
    EXPECT_NEAR(vx, 40000.0f / body->getMass(), 0.01f);
    world.stepSeconds(0.1f);
    player->isArcherFiring = true;
    // 0.1 s into the dash, this press must neither play the punch again nor extend the dash.
    player->ShootPlayer();
    EXPECT_FALSE(player->isArcherFiring);
    EXPECT_EQ(played("punch"), 1);
    // 0.27 s after the first press but only 0.17 s after the second. Had the second restarted the
    // timer, the body would still be moving.
    world.stepSeconds(0.17f);  // past 0.25 s: stopped and kinematic
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->velocity().x, 0.0f);
    // At about 0.37 s the body is back under physics and a new dash is possible.
    world.stepSeconds(0.1f);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(player->isPlayerShoot);
}

TEST_F(PlayerTest, ModeSwitchesShowOneButtonAndTheirWeapon) {
    struct Case {
        const char* name;
        int button;
        const char* sprite;
        bool sword, gun, bow;
    };
    // The cases run in turn on one player, so each switch must also put away the weapon before it.
    // The button is an index into fightBtns, where empty is 2 and archer 3.
    static const Case cases[] = {
        {"gun", 0, "weapon/gun", false, true, false},
        {"sword", 1, "weapon/sword", true, false, false},
        {"archer", 3, "weapon/sword", false, false, true},
        {"empty", 2, "", false, false, false},
    };
    for (const Case& c : cases) {
        switch (c.button) {
            case 0:
                player->gun();
                break;
            case 1:
                player->sword();
                break;
            case 2:
                player->empty();
                break;
            default:
                player->Archer();
                break;
        }
        EXPECT_EQ(activeFightButton(), c.button) << c.name;
        EXPECT_EQ(player->_WeaponspRender->sprite.name, c.sprite) << c.name;
        EXPECT_EQ(player->SwordWeapon->activeSelf(), c.sword) << c.name;
        EXPECT_EQ(player->GunWeapon->activeSelf(), c.gun) << c.name;
        EXPECT_EQ(player->ArcherWeapon->activeSelf(), c.bow) << c.name;
    }
    player->Archer();
    EXPECT_TRUE(player->ischeckArcher);
    EXPECT_FALSE(player->isGun);
}

TEST_F(PlayerTest, SwordFromGunResetsToIdleEvenWhenFree) {
    player->ischeckFree = true;
    player->gun();
    // Shows that the gun pose was really on, so its clearing below means something.
    EXPECT_TRUE(player->_playerAnimator->getBool("GunIdle"));
    player->sword();
    EXPECT_FALSE(player->_playerAnimator->getBool("GunIdle"));
    EXPECT_TRUE(player->_playerAnimator->getBool("IsIdle"));

    // Free and not from gun: the animation is left alone.
    player->_playerAnimator->setBool("IsIdle", false);
    // The player already holds the sword here, so with ischeckFree set the cleared IsIdle must
    // stay cleared.
    player->sword();
    EXPECT_FALSE(player->_playerAnimator->getBool("IsIdle"));
}

TEST_F(PlayerTest, DeadCharacterIgnoresJumpAndDashAndStopsGroundTests) {
    player->isDead = true;
    player->Jumping();
    player->ShootPlayer();
    EXPECT_FALSE(player->isJump);
    EXPECT_FALSE(player->isPlayerShoot);
    // Forced to false while the body rests on the ground: a running ground test would soon set it
    // back to true.
    Player::grounded = false;
    world.stepSeconds(0.2f);
    EXPECT_FALSE(Player::grounded);
}

}  // namespace
