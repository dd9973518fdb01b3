// The shared health component: the player's bar, blood, hurt sound, heart and death with the revive
// offer and the confirmed loss; an enemy's bar, boss bar, death, knock-back and freeze.
#include "content/ClipCatalogue.h"
#include "tests/combat/CombatFixture.h"

#include "ads/BigBanner.h"
#include "level/EnemyCountManager.h"
#include "level/FinishingDoorScript.h"
#include "menus/SoundManager.h"
#include "player/CameraController.h"

using namespace ff;
using namespace ff::test;

namespace {

using HealthTest = CombatTest;

// The bar shows health over the saved 200: 150 gives 0.75, then 140 gives 0.70.
TEST_F(HealthTest, PlayerStartsAtTheSavedHealthAndAHitShowsOnTheBarWithBloodAndOneHurtSound) {
    ASSERT_EQ(health->currentHealth, 200.0f);
    health->takeDamage(50);
    EXPECT_EQ(health->currentHealth, 150.0f);
    EXPECT_FLOAT_EQ(health->_HealthBarUI->fillAmount, 0.75f);
    EXPECT_TRUE(health->_playerBloodpart->isPlaying());
    EXPECT_EQ(played("hurt"), 1);
    // A second hit while the grunt still sounds: bar and health move, no second grunt.
    health->takeDamage(10);
    EXPECT_FLOAT_EQ(health->_HealthBarUI->fillAmount, 0.70f);
    EXPECT_EQ(played("hurt"), 1);
    // Lets the hurt clip run out, so the third hit may sound again.
    world.stepSeconds(1.0f);
    health->takeDamage(10);
    EXPECT_EQ(played("hurt"), 2);
}

// The character started with 200, so the hit leaves 150. Measured against the new 300 that is 0.5;
// a maximum remembered from the start would give 0.75.
TEST_F(HealthTest, FullHealthIsTheSavedValueAtEachHit) {
    prefs().setInt("HpObtain", 300);  // an upgrade bought while this character lives
    health->takeDamage(50);
    EXPECT_FLOAT_EQ(health->_HealthBarUI->fillAmount, 0.5f);
}

TEST_F(HealthTest, TheHeartDropsTheFirstTimeHealthReachesFortyOrBelow) {
    // Set directly to land next to the mark: 45 - 4 = 41 stays above it, and one more point gives
    // exactly 40, which counts.
    health->currentHealth = 45;
    health->takeDamage(4);
    EXPECT_FALSE(health->isSpawnHeart) << "41 is above the mark";
    health->takeDamage(1);
    EXPECT_TRUE(health->isSpawnHeart) << "exactly 40 drops it";
}

// The sign of the remaining fraction decides which effects run. 100 - 100 gives 0, which is not
// negative, so the hit still bleeds, sounds and drops the heart. 100 - 300 gives -200, a fraction
// of -1, and those steps are skipped. Death itself follows in both cases.
TEST_F(HealthTest, HitsThatEndThePlayer) {
    struct Case {
        const char* name;
        float before, damage;
        bool blood, hurt, heart;
    };
    const Case cases[] = {
        {"exactly to zero", 100, 100, true, true, true},
        {"overkill: negative fraction skips bar, blood, sound and heart", 100, 300, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audioRecorder().reset();
        health->currentHealth = c.before;
        health->isSpawnHeart = false;
        // A value that is neither full nor empty, so the zero checked below must have been written
        // by this hit.
        health->_HealthBarUI->fillAmount = 0.5f;
        health->_playerBloodpart->stop();
        // Both cases share one player, so the hurt sound of the case before must end first, or it
        // would hold back a new one.
        world.stepSeconds(1.0f);
        health->takeDamage(c.damage);
        EXPECT_EQ(health->_playerBloodpart->isPlaying(), c.blood);
        EXPECT_EQ(played("hurt"), c.hurt ? 1 : 0);
        EXPECT_EQ(health->isSpawnHeart, c.heart);
        EXPECT_EQ(health->_HealthBarUI->fillAmount, 0.0f) << "the death step empties the bar";
        EXPECT_TRUE(player->isDead);
        EXPECT_EQ(played("player_death"), 1);
        EXPECT_EQ(playerAnim().currentState(), "Dead");
        // A dead player does not die a second time, so the flag is cleared for the next case.
        player->isDead = false;
    }
}

// Adds the level objects that a player's death acts on: the banner, the revive and lose panels,
// the camera, the sound manager and a counted enemy. Tests drive the death through takeDamage and
// youLose, then read the result from these objects.
class DeathTest : public CombatTest {
protected:
    // The base set-up runs first because the code below uses its player health and makeEnemy.
    void SetUp() override {
        CombatTest::SetUp();
        Object& level = build::object(world, "Level");
        Object& sm = build::object(world, "SoundManager", &level.transform());
        sm.add<AudioSource>();
        sm.add<SoundManager>()._clips = clipsNamed(soundManagerClipNames());
        banner = &build::object(world, "BigBanner").add<BigBanner>();
        Object& door = build::object(world, "Door");
        auto& finish = door.add<FinishingDoorScript>();
        losePanel = &build::object(world, "LosePanel");
        losePanel->setActive(false);
        finish.losePanel = Ref<Object>(losePanel);
        Object& cam = build::object(world, "Main Camera", nullptr, {0, 0, -10});
        cam.setTag("MainCamera");
        cam.add<Camera>();
        camAnim = &cam.add<Animator>();
        camAnim->controllerName = "panel_figure";  // any controller; what the camera plays is scene data
        // Starts disabled so that a test can see the confirmed loss switch it on.
        camAnim->setEnabled(false);
        cam.add<CameraController>();
        revive = &build::object(world, "RevivePanel");
        revive->setActive(false);
        health->RevivePanel = Ref<Object>(revive);

        // Enemies sit two levels below their common parent, as levels place them.
        enemiesParent = &build::object(world, "Enemies");
        Object& group = build::object(world, "Group", &enemiesParent->transform());
        // At x 20 the enemy is far out of the player's reach.
        Enemy e = makeEnemy(20, 100);
        e.root->transform().setParent(&group.transform());
        enemy = e.root;
        counter = &build::object(world, "EnemyCount").add<EnemyCountManager>();
        // The enemy is reachable in two ways: the offer hides the common parent, while the
        // confirmed loss switches off each enemy in this list.
        counter->_EnemiesList.emplace_back(e.ai);
        counter->EnemiesParent = Ref<Object>(enemiesParent);
        // Runs the start of the new components before the recorder is emptied, so tests begin with
        // no sounds recorded.
        world.step();
        audioRecorder().reset();
    }

    BigBanner* banner = nullptr;
    Object* losePanel = nullptr;
    Animator* camAnim = nullptr;
    Object* revive = nullptr;
    Object* enemiesParent = nullptr;
    Object* enemy = nullptr;
    EnemyCountManager* counter = nullptr;
};

TEST_F(DeathTest, FirstDeathOffersTheReviveAndTheDeclineLosesThreeSecondsLater) {
    health->takeDamage(500);
    EXPECT_TRUE(player->isDead);
    EXPECT_TRUE(player->isMove) << "walking locked";
    EXPECT_EQ(playerObj->layer(), 0) << "on the Default layer";
    EXPECT_TRUE(revive->activeSelf());
    EXPECT_TRUE(banner->visible);
    EXPECT_FALSE(enemiesParent->activeSelf()) << "the enemies vanish while the offer is open";
    EXPECT_TRUE(player->fightBtns[2]->activeSelf()) << "controls stay until the loss is confirmed";
    // Longer than the three seconds between a decline and the lose panel, so a loss that began
    // with the death itself would show here.
    world.stepSeconds(4.0f);
    EXPECT_FALSE(losePanel->activeSelf()) << "no lose panel without a decline";

    // The panel's decline: the loss is confirmed.
    health->ischeckRevive = true;
    health->youLose();
    // No step has run since youLose, so the controls must go within the call itself.
    for (auto& b : player->fightBtns) EXPECT_FALSE(b->activeSelf());
    Transform& controls = *playerObj->transform().find("PlayerCanvas");
    for (const char* name : {"LeftBtn", "RightBtn", "JumpBtn", "DashBtn"})
        EXPECT_FALSE(controls.find(name)->object().activeSelf()) << name;
    EXPECT_TRUE(camAnim->enabled());
    // 2.9 s and then 0.15 s more bracket the three-second delay: nothing may happen at 2.9, and
    // everything must have happened by 3.05.
    world.stepSeconds(2.9f);
    EXPECT_FALSE(losePanel->activeSelf());
    EXPECT_EQ(played("lose"), 0);
    EXPECT_TRUE(enemy->activeSelf());
    world.stepSeconds(0.15f);
    EXPECT_TRUE(losePanel->activeSelf());
    EXPECT_EQ(played("lose"), 1);
    EXPECT_FALSE(enemy->activeSelf()) << "every listed enemy is switched off";
}

TEST_F(DeathTest, BlowsOnTheDeadBodyAndASecondDeclineRunNothingAgain) {
    health->takeDamage(500);
    health->takeDamage(10);  // during the offer
    EXPECT_EQ(played("player_death"), 1);
    health->ischeckRevive = true;
    health->youLose();
    health->takeDamage(10);  // after the confirmed loss
    health->youLose();       // the countdown's end racing the decline
    world.stepSeconds(3.1f);
    EXPECT_EQ(played("player_death"), 1);
    EXPECT_EQ(played("lose"), 1) << "one lose panel routine per death";
    // A second routine, started late or queued behind the first, would play its sound in this
    // further wait.
    world.stepSeconds(3.1f);
    EXPECT_EQ(played("lose"), 1);
}

// The foe dies one second into its own five-second throw when the offer hides it. Six hidden
// seconds take it past the end of that throw. Once shown, it must be out of play within 0.1 s, so
// the throw may not start its five seconds over.
TEST_F(DeathTest, AnEnemyKilledBeforeTheOfferLeavesPlayWhenTheEnemiesAreShownAgain) {
    PlayerHealth& foe = *enemy->get<PlayerHealth>();
    foe.takeDamage(500);
    world.stepSeconds(1.0f);
    health->takeDamage(500);  // the offer hides the enemies, and the thrown one's routines with them
    EXPECT_FALSE(enemiesParent->activeSelf());
    world.stepSeconds(6.0f);
    enemiesParent->setActive(true);  // as a revive does
    world.stepSeconds(0.1f);
    EXPECT_FALSE(foe.isThrow);
    EXPECT_FALSE(enemy->activeSelf());
    EXPECT_EQ(enemy->get<Rigidbody2D>()->velocity().x, 0.0f);
}

// Whatever the fighter was doing when it died, and whatever is pressed during the revive offer, the
// body stays in "Dead".
struct DeadFighterCase {
    // Also serves as the last part of the test's name, so it must be unique and free of spaces.
    const char* name;
    // Runs 0.1 s before the fatal blow; afterDeath runs straight after it, while the revive offer
    // is open. Lambdas without captures convert to these plain function pointers.
    void (*beforeDeath)(Player&, MaleeAttackFight&);
    void (*afterDeath)(Player&, MaleeAttackFight&);
};

// Google Test finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const DeadFighterCase& c, std::ostream* os) { *os << c.name; }

class DeadFighterTest : public DeathTest, public ::testing::WithParamInterface<DeadFighterCase> {};

TEST_P(DeadFighterTest, NothingAnimatesADeadFighterOutOfDead) {
    const DeadFighterCase& c = GetParam();
    c.beforeDeath(*player, *attack);
    world.stepSeconds(0.1f);
    health->takeDamage(500);
    c.afterDeath(*player, *attack);
    // For the jump case this ends 1.1 s after take-off, well past the 0.2 s and 0.4 s at which the
    // later jump poses would have been played.
    world.stepSeconds(1.0f);
    EXPECT_EQ(playerAnim().currentState(), "Dead");
}

// An empty hook, so the test can call both pointers without a null check.
void nothing(Player&, MaleeAttackFight&) {}

INSTANTIATE_TEST_SUITE_P(
    Presses, DeadFighterTest,
    ::testing::Values(DeadFighterCase{"KilledInMidJump", [](Player& p, MaleeAttackFight&) { p.Jumping(); }, nothing},
                      DeadFighterCase{"PunchDuringTheOffer", nothing,
                                      [](Player&, MaleeAttackFight& a) { a.AttackCombat(); }},
                      DeadFighterCase{"SwordDuringTheOffer", [](Player& p, MaleeAttackFight&) { p.sword(); },
                                      [](Player&, MaleeAttackFight& a) { a.SwordAttack(); }},
                      DeadFighterCase{"GunMoveAndFireDuringTheOffer", [](Player& p, MaleeAttackFight&) { p.gun(); },
                                      [](Player& p, MaleeAttackFight& a) {
                                          p.btnMovements(1);
                                          a.fire();
                                      }}),
    [](const auto& info) { return std::string(info.param.name); });

// 50 - 60 leaves -10, so this is an overkill. The blow itself must set the flags, speed, sound and
// coins, since the first checks come before any step; the rest is checked just after the
// five-second throw.
TEST_F(HealthTest, EnemyDeathCountsOnceThrowsUpDropsCoinsAndFreezesAfterFiveSeconds) {
    Enemy e = makeEnemy(5, 50);
    e.health->takeDamage(60);
    EXPECT_TRUE(e.ai->isDead);
    EXPECT_TRUE(e.health->isThrow);
    EXPECT_NEAR(e.body->velocity().y, 8.0f, 0.01f) << "upward speed _UpForce";
    EXPECT_FALSE(e.root->get<BoxCollider2D>()->enabled());
    EXPECT_EQ(e.anim->currentState(), "Dead");
    EXPECT_EQ(played("enemy_death"), 1);
    EXPECT_TRUE(e.coins->activeSelf());
    EXPECT_EQ(e.bar->transform().localScale().x, 0.0f);
    EXPECT_FALSE(e.barRoot->activeSelf()) << "an overkill skips showing the bar";

    // Taken while the emitter still exists; the Ref turns false once the object is destroyed.
    Ref<Object> coins(e.coins);
    world.stepSeconds(5.05f);
    EXPECT_FALSE(coins) << "the coin emitter is destroyed 5 s after the death";
    EXPECT_FALSE(e.health->isThrow);
    EXPECT_TRUE(e.body->isKinematic());
    EXPECT_TRUE(e.body->freezeY);
    // The sideways axis is left free, so the body rests only because its speed was set to zero.
    EXPECT_FALSE(e.body->freezeX);
    EXPECT_EQ(e.body->velocity().x, 0.0f) << "stopped, not drifting on for good";
    EXPECT_FALSE(e.root->activeSelf()) << "out of play once its throw is over";

    // Hit again after its death: not killed, thrown or voiced again; the bar stays at zero.
    e.health->takeDamage(10);
    EXPECT_FALSE(e.health->isThrow);
    EXPECT_EQ(played("enemy_death"), 1);
    EXPECT_EQ(e.bar->transform().localScale().x, 0.0f);
}

TEST_F(HealthTest, ADeadEnemyIsPushedBackwardsAgainstItsFacingEveryFrame) {
    struct Case {
        float yaw;
        int direction;  // sign of the sideways speed
    };
    const Case cases[] = {{110, +1}, {-110, -1}, {60, 0} /* caught in mid-turn */};
    // Bodies are placed ten units apart, so one case's enemy does not touch the next.
    float x = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        Enemy e = makeEnemy(x, 10);
        x += 10;
        // No step runs between this turn and the blow, so the movement code cannot turn the model
        // back first.
        e.model->transform().setLocalEulerAngles({0, c.yaw, 0});
        e.health->takeDamage(10);
        world.stepSeconds(0.5f);
        float v1 = e.body->velocity().x;
        world.stepSeconds(0.5f);
        float v2 = e.body->velocity().x;
        if (c.direction == 0) {
            EXPECT_EQ(v2, 0.0f);
        } else {
            // 10 per frame on 50 kg: 0.2 units/s faster every frame.
            EXPECT_GT(v1 * c.direction, 5.0f);
            // Another 30 frames add another 6. The tolerance of 0.5 is about two and a half frames
            // of push, so a push that stopped or changed strength would show.
            EXPECT_NEAR((v2 - v1) * c.direction, 30 * 0.2f, 0.5f);
        }
    }
}

// 100 of 200 leaves 0.5. The world bar is scaled at once although hidden, while the screen bar
// slides from 1 to 0.5: 0.75 at half time, and the exact end value at 0.55 s, after the tween is
// over.
TEST_F(HealthTest, ABossBarTweensToTheFractionAndItsWorldBarStaysHidden) {
    Enemy e = makeEnemy(5, 200);
    Object& bossBar = build::panel(world, "BossFill", nullptr, {0.5f, 1}, {0, -40}, {600, 30}, "ui/boss_fill");
    e.health->isBoss = true;
    e.health->fillHealth = Ref<Image>(bossBar.get<Image>());
    e.health->takeDamage(100);
    EXPECT_FALSE(e.barRoot->activeSelf());
    EXPECT_FLOAT_EQ(e.bar->transform().localScale().x, 0.5f);
    world.stepSeconds(0.25f);
    EXPECT_NEAR(bossBar.get<Image>()->fillAmount, 0.75f, 0.04f) << "linear over 0.5 s";
    world.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(bossBar.get<Image>()->fillAmount, 0.5f);
}

}  // namespace
