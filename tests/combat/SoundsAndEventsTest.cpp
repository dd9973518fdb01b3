// The fighters' sound players, the shot sound, and the player's animation events as the shipped
// animations fire them.
#include "tests/combat/CombatFixture.h"

#include "player/ForShotSounds.h"

using namespace ff;
using namespace ff::test;

namespace {

using SoundsAndEventsTest = CombatTest;

// The same calls run twice on the same objects, first muted and then with sound on. A setting
// remembered from the start would fail one of the two halves.
TEST_F(SoundsAndEventsTest, NothingSoundsWhileSoundIsOffAndTheSettingIsReadAtEachPlay) {
    auto* sounds = playerObj->get<PlayerSoundsManager>();
    Object& shot = build::object(world, "MuzzleFlash");
    shot.add<AudioSource>();
    shot.add<ForShotSounds>().clip = AudioClip{"gun_shot"};
    shot.setActive(false);
    world.step();

    // Indices count from zero within each sound group: 0 is "jump", 1 is "kick", 2 is
    // "sword_swing3". The shot sounds when its object becomes active, so it is switched off again
    // to be ready for the next round.
    auto everything = [&] {
        sounds->playerSound(0);
        sounds->playerSoundpunch(1);
        sounds->playerSoundSword(2);
        sounds->runingSound();
        shot.setActive(true);
        shot.setActive(false);
    };
    prefs().setInt("Sound", 1);
    everything();
    player->btnMovements(+1);  // the run cycle's footstep events
    world.stepSeconds(1.0f);
    EXPECT_TRUE(audioRecorder().clipsPlayed().empty());

    prefs().setInt("Sound", 0);
    // The player is still running, but no step passes before the check, so no footstep event can
    // add to the five clips.
    everything();
    EXPECT_EQ(audioRecorder().clipsPlayed(),
              (std::vector<std::string>{"jump", "kick", "sword_swing3", "step", "gun_shot"}));
    audioRecorder().clear();
    world.stepSeconds(1.0f);
    // Two cycles give about four steps; three are enough because the second may begin in
    // mid-cycle.
    EXPECT_GE(played("step"), 3) << "two footsteps per 0.5 s run cycle";
}

TEST_F(SoundsAndEventsTest, TwoQuickSoundsOnOneFighterOverlap) {
    auto* sounds = playerObj->get<PlayerSoundsManager>();
    sounds->playerSound(4);
    sounds->playerSoundpunch(0);
    // Hides the fixture's member of the same name within this test.
    auto& events = audioRecorder().events;
    ASSERT_EQ(events.size(), 2u);
    // One-shot plays mix on a single source, so the second does not cut off the first.
    EXPECT_EQ(events[0].kind, "once");
    EXPECT_EQ(events[1].kind, "once");
    EXPECT_TRUE(sounds->sound->isPlaying());
}

// Stopping must work whichever trails are showing: first only trail 0, then trails 1 and 2.
TEST_F(SoundsAndEventsTest, StopSwordPartHidesAllThreeTrails) {
    events->playSwordPart1();
    EXPECT_TRUE(events->swordpart[0]->activeSelf());
    EXPECT_FALSE(events->swordpart[1]->activeSelf());
    events->stopSwordPart();
    for (auto& part : events->swordpart) EXPECT_FALSE(part->activeSelf());
    events->playSwordPart2();
    events->playSwordPart3();
    events->stopSwordPart();
    for (auto& part : events->swordpart) EXPECT_FALSE(part->activeSelf());
}

TEST_F(SoundsAndEventsTest, JumpPosesFollowAtPointTwoAndPointFourThenIdleByMode) {
    player->Jumping();
    world.step();
    EXPECT_EQ(playerAnim().currentState(), "JumpPose1");
    // The waits end just past each change: about 0.24 s, then about 0.44 s after the jump.
    world.stepSeconds(0.22f);
    EXPECT_EQ(playerAnim().currentState(), "JumpPose2");
    world.stepSeconds(0.2f);
    EXPECT_EQ(playerAnim().currentState(), "JumpPose3");

    // In gun mode the routine plays the gun's idle 0.7 s after the jump began, before the last pose has
    // run its 0.35 s out.
    world.stepSeconds(2.0f);
    player->gun();
    world.step();
    ASSERT_EQ(playerAnim().currentState(), "Gun Idle");
    player->Jumping();
    world.step();
    ASSERT_EQ(playerAnim().currentState(), "JumpPose1");
    float poseTime = 0;
    // Keeps the last time seen in the third pose. That pose starts at 0.4 s and the routine cuts
    // in at 0.7 s, so about 0.3 s is expected, below the pose's own 0.35 s. The limit of 120
    // frames ends the loop if the idle never comes.
    for (int frame = 0; frame < 120 && playerAnim().currentState() != "Gun Idle"; ++frame) {
        if (playerAnim().currentState() == "JumpPose3") poseTime = playerAnim().stateTime();
        world.step();
    }
    EXPECT_EQ(playerAnim().currentState(), "Gun Idle");
    EXPECT_GT(poseTime, 0.2f);
    EXPECT_LT(poseTime, 0.34f) << "played by the jump's routine, not by the pose's exit";
}

// Both flags are raised by hand, so the single event alone must clear the animator's and the
// player's.
TEST_F(SoundsAndEventsTest, StopArcherEndsTheShotAndTheFollowUpFlag) {
    playerAnim().setBool("Arch2", true);
    player->isArcherFiring = true;
    events->stopArcher();
    EXPECT_FALSE(player->isArcherFiring);
    EXPECT_FALSE(playerAnim().getBool("Arch2"));
}

}  // namespace
