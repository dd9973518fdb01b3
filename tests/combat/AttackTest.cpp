// The player's attacks: combo order and sounds, button cooldowns, walking speed, melee hits on
// enemies and bosses, the gun and the bow, and the catch-all of the combos.
#include "tests/combat/CombatFixture.h"

#include "player/Weapon.h"

using namespace ff;
using namespace ff::test;

namespace {

using AttackTest = CombatTest;

// Presses the attack buttons or calls the attack component directly, then advances simulated time
// and checks animator states, recorded sounds, enemy health and walking speed. A press starts the
// animation, the combo step and a timed cooldown; the damage comes later, from the animation's hit
// frame, so tests that are only about hits call Damage() themselves. Times within a test add up
// from one stepSeconds call to the next, and many checks sit just before or just after a deadline,
// so changing one step moves all the later ones.
TEST_F(AttackTest, FourUnarmedPressesPunchKickKickPunchAndAPressDuringTheCooldownIsIgnored) {
    const char* expected[] = {"Punch", "Kick1", "Kick2", "Punch"};
    for (const char* state : expected) {
        ASSERT_TRUE(punchButton().interactable) << state;
        punchButton().click();
        EXPECT_EQ(playerAnim().currentState(), state);
        EXPECT_FALSE(punchButton().interactable);
        // A second press while the button is disabled changes nothing.
        int step = attack->comboStep;
        punchButton().click();
        EXPECT_EQ(attack->comboStep, step) << state;
        world.stepSeconds(0.2f);  // past the 0.185 s cooldown
    }
    // Eight clicks were made, two per round, but only four sounds were recorded: the ignored
    // presses were silent as well. The fourth is the punch again because the combo wraps after
    // three steps.
    EXPECT_EQ(playedAmong({"punch", "kick", "kick2"}), (std::vector<std::string>{"punch", "kick", "kick2", "punch"}));
}

TEST_F(AttackTest, UnarmedPressWalksAtFourUntilOnePointOneEightFiveSecondsThenFull) {
    player->btnMovements(+1);
    world.step();
    punchButton().click();
    EXPECT_EQ(player->maxSpeed, 4.0f);
    float x0 = player->transform().position().x;
    world.stepSeconds(1.0f);
    EXPECT_NEAR(player->transform().position().x - x0, 4.0f, 0.1f) << "4 units per second per unit of speed";
    // The speed is due back at 0.185 + 1 = 1.185 s. The checks at 1.15 s and 1.22 s lie 0.035 s to
    // either side, which leaves room for timers that end on a whole frame.
    world.stepSeconds(0.15f);  // 1.15 s after the press
    EXPECT_EQ(player->maxSpeed, 4.0f);
    world.stepSeconds(0.07f);  // 1.22 s: the cooldown ended on the first frame past 0.185 s, then 1 s more
    EXPECT_EQ(player->maxSpeed, 12.5f);
}

TEST_F(AttackTest, SwordPressKeepsTheWalkingSpeedAndRestoresItAfterOneAndAHalfSeconds) {
    player->sword();
    world.step();  // the mode switch's idle trigger is consumed first
    // 9 is neither the 4 of an unarmed press nor the full 12.5, so the checks below can tell an
    // untouched speed from a changed or restored one.
    player->maxSpeed = 9.0f;
    swordButton().click();
    EXPECT_EQ(playerAnim().currentState(), "Weapon1");
    EXPECT_FALSE(swordButton().interactable);
    EXPECT_TRUE(punchButton().interactable) << "only the pressed button is disabled at the press";
    world.stepSeconds(0.3f);
    EXPECT_TRUE(events->swordpart[0]->activeSelf()) << "the first swing lights its trail";
    EXPECT_FALSE(swordButton().interactable);
    world.stepSeconds(0.25f);  // 0.55 s: cooldown over, trails off
    EXPECT_TRUE(swordButton().interactable);
    EXPECT_FALSE(events->swordpart[0]->activeSelf());
    EXPECT_EQ(player->maxSpeed, 9.0f);
    // The steps so far add up to 0.3 + 0.25 + 0.9 = 1.45 s; the next one reaches 1.55 s, past the
    // restore at 1.5 s.
    world.stepSeconds(0.9f);  // 1.45 s
    EXPECT_EQ(player->maxSpeed, 9.0f);
    world.stepSeconds(0.1f);
    EXPECT_EQ(player->maxSpeed, 12.5f);

    swordButton().click();
    // Longer than the sword's cooldown, so the next press counts and moves the combo on to its
    // third swing.
    world.stepSeconds(0.6f);
    swordButton().click();
    EXPECT_EQ(playerAnim().currentState(), "Weapon3");
    EXPECT_EQ(playedAmong({"sword_swing1", "sword_swing2", "sword_swing3"}),
              (std::vector<std::string>{"sword_swing1", "sword_swing2", "sword_swing3"}));
}

TEST_F(AttackTest, PunchAtTheHitFrameTakesTheSavedAttackOffAnEnemy) {
    Enemy e = enemyInReach(100);
    punchButton().click();
    EXPECT_EQ(e.health->currentHealth, 100.0f) << "the hit lands at the animation's hit frame, not at the press";
    world.stepSeconds(0.2f);
    EXPECT_EQ(e.health->currentHealth, 75.0f);
    EXPECT_EQ(e.anim->currentState(), "Zombie_Hit");
    EXPECT_EQ(played("enemy_hit"), 1);
    EXPECT_TRUE(attack->hitPart->isPlaying());
    EXPECT_TRUE(e.barRoot->activeSelf());
    // The bar's x scale is the share of health left, 75 / 100.
    EXPECT_FLOAT_EQ(e.bar->transform().localScale().x, 0.75f);
}

TEST_F(AttackTest, AttackIsReadWhenEnabledSoALaterUpgradeWaitsForTheNextCharacter) {
    // Saved after the component was enabled, so the first hit still takes the old 25 and leaves
    // 75. Enabling it again reads the 60, and the next hit leaves 75 - 60 = 15.
    prefs().setInt("AtkObtain", 60);
    Enemy e = enemyInReach(100);
    attack->Damage();
    EXPECT_EQ(e.health->currentHealth, 75.0f);
    attack->setEnabled(false);
    attack->setEnabled(true);
    attack->Damage();
    EXPECT_EQ(e.health->currentHealth, 15.0f);
}

TEST_F(AttackTest, SparksAndReactionOnlyForAnEnemyThatIsAliveAfterTheHit) {
    struct Case {
        const char* name;
        float x, health;
        bool sparks, reaction, death;
    };
    // One hit takes 25, so an enemy with 25 health dies from it. Its row expects the death sound
    // in place of the sparks and the hit reaction.
    const Case cases[] = {
        {"nothing in the circle", 6.0f, 100, false, false, false},
        {"a living enemy", 1.0f, 100, true, true, false},
        {"the killing blow", 1.0f, 25, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder is cleared for each row, because the counts below are compared with 0 or 1
        // for this hit alone.
        audioRecorder().reset();
        Enemy e = makeEnemy(c.x, c.health);
        attack->hitPart->stop();
        world.stepSeconds(1.0f);  // earlier sparks die out
        attack->Damage();
        EXPECT_EQ(!attack->hitPart->isStopped(), c.sparks);
        EXPECT_EQ(played("enemy_hit"), c.reaction ? 1 : 0);
        EXPECT_EQ(e.anim->currentState() == "Zombie_Hit", c.reaction);
        EXPECT_EQ(e.ai->isDead, c.death);
        EXPECT_EQ(played("enemy_death"), c.death ? 1 : 0);
        // The enemy is removed and a frame run before the next row; otherwise the survivor of the
        // second row would still stand in the circle during the third.
        world.destroy(*e.root);
        world.step();
    }
}

TEST_F(AttackTest, BossReactsOnTheFirstAndFifthHitOnly) {
    Enemy e = enemyInReach(1000, /*boss=*/true);
    const int reactionsAfter[] = {1, 1, 1, 1, 2, 2, 2, 2, 3};
    // The counter cycles through 0 to 3, and a reaction comes when a hit takes it from 0 to 1:
    // hits 1, 5 and 9.
    const int counterAfter[] = {1, 2, 3, 0, 1, 2, 3, 0, 1};
    for (int hit = 0; hit < 9; ++hit) {
        attack->Damage();
        EXPECT_EQ(played("enemy_hit"), reactionsAfter[hit]) << "hit " << hit + 1;
        EXPECT_EQ(e.ai->countAttack, counterAfter[hit]) << "hit " << hit + 1;
        world.stepSeconds(0.5f);  // the reaction has played out
    }
    // Hits without a reaction cost health too: nine of them take 225 and leave 775.
    EXPECT_EQ(e.health->currentHealth, 1000.0f - 9 * 25);
}

TEST_F(AttackTest, EveryColliderInTheCircleCountsAsAHit) {
    Enemy e = enemyInReach(100);
    // A second collider on the same enemy, above the first. The circle finds both, so a single
    // Damage() call takes 2 * 25.
    auto& head = e.root->add<CircleCollider2D>();
    head.radius = 0.3f;
    head.offset = {0, 1.2f};
    world.step();
    attack->Damage();
    EXPECT_EQ(e.health->currentHealth, 50.0f);
}

TEST_F(AttackTest, GunPressesArmTheGunWithTheStandingOrRunningShot) {
    player->gun();
    world.step();
    Weapon& gun = *attack->_playerWeapon;
    attack->fire();
    EXPECT_FALSE(gun.ischeckFire) << "armed on the next frame";
    world.step();
    EXPECT_TRUE(gun.ischeckFire);
    EXPECT_EQ(playerAnim().currentState(), "Gun Fire");

    // Cleared by hand, so that the flag can only be true again if the second press sets it.
    gun.ischeckFire = false;
    player->btnMovements(+1);
    // Gives the animator time to get into the run, which selects the running shot instead of the
    // standing one.
    world.stepSeconds(0.4f);
    attack->fire();
    world.step();
    EXPECT_TRUE(gun.ischeckFire) << "every press arms it again";
    EXPECT_EQ(playerAnim().currentState(), "GunRunFireAnim");
}

TEST_F(AttackTest, BowShotHoldsWalkingIgnoresPressesAndReleasesAtTheAnimationsFrames) {
    player->Archer();
    world.step();
    Weapon& bow = *attack->_playerWeapon2;
    attack->fire();
    EXPECT_TRUE(player->isArcherFiring);
    EXPECT_TRUE(player->isMove);
    world.step();
    EXPECT_EQ(playerAnim().currentState(), "Archer 01");
    EXPECT_TRUE(playerAnim().getBool("IsArch"));

    // The longer steps add up to 0.1, 0.35, 0.57 and 0.67 s, each of the last three just past one
    // event: the release at 0.3 s, the end of the shot at 0.55 s and the end of the hold at 0.65
    // s.
    world.stepSeconds(0.1f);
    attack->fire();  // during the shot: ignored
    world.step();
    EXPECT_EQ(playerAnim().currentState(), "Archer 01");

    EXPECT_FALSE(bow.Arrow);
    world.stepSeconds(0.25f);  // past the release frame (0.3 s)
    EXPECT_TRUE(bow.Arrow) << "the release armed the bow, and the bow shot";
    EXPECT_EQ(played("bow_release"), 1);
    world.stepSeconds(0.22f);  // past the end frame (0.55 s): the shot is over, walking still held
    EXPECT_FALSE(player->isArcherFiring);
    EXPECT_TRUE(player->isMove);
    world.stepSeconds(0.1f);  // 0.65 s after the first frame
    EXPECT_FALSE(player->isMove);
    EXPECT_FALSE(playerAnim().getBool("IsArch"));
}

TEST_F(AttackTest, ANewBowShotBeforeTheHoldEndsIsTheFollowUpDraw) {
    player->Archer();
    world.step();
    attack->fire();
    // A second draw is possible only in this window: before 0.55 s the press would be ignored, and
    // after 0.65 s the hold would be over.
    world.stepSeconds(0.6f);  // the shot has ended (0.55 s), the hold has not (0.65 s)
    ASSERT_FALSE(player->isArcherFiring);
    attack->fire();
    world.step();
    EXPECT_EQ(playerAnim().currentState(), "Archer 02");
    EXPECT_TRUE(playerAnim().getBool("Arch2"));
    world.stepSeconds(0.1f);  // the first routine was stopped: it does not free walking at 0.65 s
    EXPECT_TRUE(player->isMove);
    // Now 0.7 s after the second press, past the 0.65 s of its own hold.
    world.stepSeconds(0.6f);
    EXPECT_FALSE(player->isMove);
    EXPECT_FALSE(playerAnim().getBool("Arch2")) << "the end of the follow-up clears it";
}

TEST_F(AttackTest, AMissingReferenceInACombosIsLoggedAsAnExceptionAndEndsTheAttack) {
    std::vector<std::string> lines;
    setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    attack->_player = nullptr;
    punchButton().click();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Exception: missing reference: MaleeAttackFight._player is not set (on Player)");
    EXPECT_EQ(attack->comboStep, 0) << "the attack ended before the combo step";
    // The button is disabled before the player is needed, and the cooldown that enables it again
    // still runs, so a failed attack does not lock the button.
    EXPECT_FALSE(punchButton().interactable) << "what ran before the failure stays done";
    world.stepSeconds(0.2f);
    EXPECT_TRUE(punchButton().interactable);

    lines.clear();
    // _player is still null here, yet the single line logged names _playerSound: the swing reaches
    // the sound first, after the animation has started and before comboSword advances.
    attack->_playerSound = nullptr;
    attack->SwordAttack();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "Exception: missing reference: MaleeAttackFight._playerSound is not set (on Player)");
    EXPECT_EQ(playerAnim().currentState(), "Weapon1");
    EXPECT_EQ(attack->comboSword, 0);
}

TEST_F(AttackTest, AttackButtonsWithoutReferencesAreSkipped) {
    attack->maleeAtcBtn = nullptr;
    attack->swordAtcBtn = nullptr;
    std::vector<std::string> lines;
    setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    // Called directly, since without button references there is nothing to click.
    attack->AttackCombat();
    attack->SwordAttack();
    // Past both restore times, 1.185 s for the unarmed attack and 1.5 s for the sword, so a
    // restore from either would show in the speed below.
    world.stepSeconds(1.6f);
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(attack->comboStep, 1);
    EXPECT_EQ(attack->comboSword, 1);
    EXPECT_EQ(player->maxSpeed, 4.0f) << "no button, no cooldown routine, so nothing restores the speed";
}

}  // namespace
