// The shipped controllers driven the way the game drives them: hits land on the frame where the limb is
// out, before the attack button comes back; attacks hand back to a state from which they can be played
// again; the jump, dash and gun flows follow their parameters; the laser cycle repeats while the player
// stays in its zone; the revive countdown ticks once a second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"

using namespace ff;
using namespace ff::test;

namespace {

constexpr double kStep = 1.0 / 120;  // fine enough that "the pose at the event" is the pose at its time

float sinDeg(float d) { return std::sin(d * kDegToRad); }
using Pose = std::array<PartPose, kBodyPartCount>;
float rot(const Pose& p, BodyPart b) { return p[static_cast<size_t>(b)].rot; }

// How far the striking end reaches forward, following the rigs' hierarchy: arms and thighs hang from
// the torso, forearms and shins from them, the blade from the front hand. In limb-segment lengths
// (2 = the chain straight out in front; the blade counts one and a half). The crab's claws point
// forward at rest; the exploding enemy strikes with its whole body, so its reach is the body's shift.
enum class Striker { FistR, LegR, BladeR, ClawR, ClawLBackward, Lunge };
float reach(const Pose& p, Striker s) {
    using B = BodyPart;
    float torso = rot(p, B::Torso);
    float arm = torso + rot(p, B::ArmR), fore = arm + rot(p, B::ForeR);
    switch (s) {
        case Striker::FistR:
            return sinDeg(arm) + sinDeg(fore);
        case Striker::LegR: {
            float thigh = torso + rot(p, B::ThighR);
            return sinDeg(thigh) + sinDeg(thigh + rot(p, B::ShinR));
        }
        case Striker::BladeR:
            return sinDeg(arm) + sinDeg(fore) + 1.5f * sinDeg(fore + rot(p, B::Weapon));
        case Striker::ClawR:
            return std::cos(arm * kDegToRad);
        case Striker::ClawLBackward:
            return -std::cos((torso + rot(p, B::ArmL)) * kDegToRad);
        case Striker::Lunge:
            return p[static_cast<size_t>(B::Root)].dx;
    }
    return 0;
}
Pose poseOf(const Animator& a) {
    Pose p;
    for (int i = 0; i < kBodyPartCount; ++i) p[static_cast<size_t>(i)] = a.partPose(static_cast<BodyPart>(i));
    return p;
}

struct Strike {
    const char* controller;
    const char* state;
    Striker striker;
    float fullReach;
    float damageBefore;  // seconds: the hit must land before this (the button's cooldown, or the swing's end)
};

const std::vector<Strike> kStrikes = {
    // Unarmed presses re-enable the button after 0.185 s; the next press must not cut a hit off.
    {"player", "Punch", Striker::FistR, 2.0f, 0.185f},
    {"player", "Kick1", Striker::LegR, 2.0f, 0.185f},
    {"player", "Kick2", Striker::LegR, 2.0f, 0.185f},
    // Sword presses re-enable it after 0.5 s.
    {"player", "Weapon1", Striker::BladeR, 3.5f, 0.5f},
    {"player", "Weapon2", Striker::BladeR, 3.5f, 0.5f},
    {"player", "Weapon3", Striker::BladeR, 3.5f, 0.5f},
    {"enemy", "Attack", Striker::FistR, 2.0f, 0.9f},
    {"crab", "Attack", Striker::ClawR, 1.0f, 0.7f},
    {"crab", "Attack_R", Striker::ClawLBackward, 1.0f, 0.7f},
    {"blast_enemy", "Attack", Striker::Lunge, 0.1f, 0.8f},
    {"laser_enemy", "Attack", Striker::FistR, 2.0f, 0.9f},
    {"boss", "Attack", Striker::FistR, 2.0f, 1.2f},
};

class ShippedBehaviourTest : public ::testing::Test {
protected:
    LogCapture log;
    World world;
};

TEST_F(ShippedBehaviourTest, EachHitLandsOnceWhileTheStrikingLimbIsFullyOut) {
    for (const Strike& s : kStrikes) {
        SCOPED_TRACE(std::string(s.controller) + " " + s.state);
        Rig r = makeRig(world, s.controller, std::string(s.controller) + s.state);
        r.animator->play(s.state);
        float furthest = -10;
        for (int i = 0; i < 120 && r.animator->currentState() == s.state; ++i) {
            r.animator->advance(static_cast<float>(kStep));
            if (r.animator->currentState() == s.state)
                furthest = std::max(furthest, reach(poseOf(*r.animator), s.striker));
        }
        ASSERT_EQ(r.recorder->count("Damage"), 1);
        const EventCall& hit = *std::find_if(r.recorder->calls.begin(), r.recorder->calls.end(),
                                             [](const EventCall& c) { return c.method == "Damage"; });
        EXPECT_LT(hit.time, s.damageBefore);
        float atHit = reach(hit.pose, s.striker);
        EXPECT_GT(atHit, 0.9f * s.fullReach) << "the limb is out at the hit";
        EXPECT_GT(atHit, furthest - 0.025f * s.fullReach) << "and no further out at any other moment";
        if (r.recorder->count("cooling")) {
            auto cooling = std::find_if(r.recorder->calls.begin(), r.recorder->calls.end(),
                                        [](const EventCall& c) { return c.method == "cooling"; });
            EXPECT_GT(cooling->time, hit.time) << "the cooldown starts after the hit";
        }
    }
}

TEST_F(ShippedBehaviourTest, AttacksHandBackSoTheSameAttackPlaysAgain) {
    // As the enemies' detection requests its attack: every frame until the attack's cooling event, then
    // a cooldown, then again. A state that held its last frame could never be played again.
    for (const char* controller : {"enemy", "crab", "blast_enemy", "laser_enemy", "boss"}) {
        SCOPED_TRACE(controller);
        Rig r = makeRig(world, controller, controller);
        for (int cycle = 0; cycle < 3; ++cycle) {
            int coolingBefore = r.recorder->count("cooling");
            for (int f = 0; f < 240 && r.recorder->count("cooling") == coolingBefore; ++f) {
                r.animator->play("Attack");
                r.animator->advance(1.0f / 60);
            }
            run(*r.animator, 0.5, 1.0 / 60);
        }
        EXPECT_EQ(r.recorder->count("Damage"), 3);
        EXPECT_EQ(r.recorder->count("cooling"), 3);
        EXPECT_EQ(r.animator->currentState(), "Idle");
    }
    // The player's combo, pressed as fast as the button allows: every press lands its hit.
    Rig p = makeRig(world, "player");
    for (const char* press : {"Punch", "Kick1", "Kick2", "Punch", "Punch"}) {
        p.animator->play(press);
        run(*p.animator, 0.185, 1.0 / 60);
        if (std::string(press) == "Punch") run(*p.animator, 0.5, 1.0 / 60);  // back to idle, then again
    }
    EXPECT_EQ(p.recorder->count("Damage"), 5);
}

TEST_F(ShippedBehaviourTest, PlayerFollowsItsWalkingGunJumpAndDashParameters) {
    Rig r = makeRig(world, "player");
    Animator& a = *r.animator;
    auto step = [&](double s) { run(a, s, 1.0 / 60); };
    EXPECT_EQ(a.currentState(), "IdleAnim");
    a.setBool("IsIdle", false);
    step(1.0);
    EXPECT_EQ(a.currentState(), "RunAnim");
    EXPECT_EQ(r.recorder->count("runingSound"), 4) << "two steps per 0.5 s cycle";
    a.setBool("IsIdle", true);
    step(0.1);
    EXPECT_EQ(a.currentState(), "IdleAnim");

    // Gun mode: the standing and running gun states follow GunIdle.
    a.setTrigger("SetGunIdle");
    a.setBool("GunIdle", true);
    step(0.1);
    EXPECT_EQ(a.currentState(), "Gun Idle");
    a.setBool("GunIdle", false);
    a.play("GunRunAnim");
    step(0.3);
    EXPECT_EQ(a.currentState(), "GunRunAnim");
    a.play("GunRunFireAnim");
    step(0.5);
    EXPECT_EQ(a.currentState(), "GunRunAnim") << "firing on the run goes back to running";
    a.setBool("GunIdle", true);
    step(0.1);
    EXPECT_EQ(a.currentState(), "Gun Idle");
    a.play("Gun Fire");
    step(0.5);
    EXPECT_EQ(a.currentState(), "Gun Idle");

    // The jump: the jump fires JumpPose1, the JumpToIdle routine fires the next two and then plays idle.
    a.setBool("GunIdle", false);
    a.setTrigger("JumpPose1");
    step(0.2);
    EXPECT_EQ(a.currentState(), "JumpPose1");
    EXPECT_EQ(r.recorder->count("JumpToIdle"), 1);
    a.setTrigger("JumpPose2");
    step(0.2);
    EXPECT_EQ(a.currentState(), "JumpPose2");
    a.setTrigger("JumpPose3");
    step(0.3);
    EXPECT_EQ(a.currentState(), "JumpPose3");
    a.play("IdleAnim");
    step(0.1);
    EXPECT_EQ(a.currentState(), "IdleAnim");
    EXPECT_EQ(r.recorder->count("JumpToIdle"), 1);

    // The dash: ShootPose, ShootPose2 0.25 s later, then back to walking.
    a.setBool("IsIdle", false);
    a.setTrigger("ShootPose");
    step(0.25);
    EXPECT_EQ(a.currentState(), "ShootPose");
    a.setTrigger("ShootPose2");
    step(0.1);
    EXPECT_EQ(a.currentState(), "ShootPose2");
    step(0.3);
    EXPECT_EQ(a.currentState(), "RunAnim");
}

TEST_F(ShippedBehaviourTest, PlayerHitRecoversAndDeathIsFinal) {
    Rig r = makeRig(world, "player");
    Animator& a = *r.animator;
    a.setBool("GunIdle", true);
    a.play("Hit");
    run(a, 0.5, 1.0 / 60);
    EXPECT_EQ(a.currentState(), "Gun Idle");
    a.setBool("GunIdle", false);
    a.play("Hit");
    run(a, 0.5, 1.0 / 60);
    EXPECT_EQ(a.currentState(), "IdleAnim");

    a.play("Dead");
    for (const char* t : {"SetIdle", "SetGunIdle", "JumpPose1", "ShootPose"}) a.setTrigger(t);
    a.setBool("IsIdle", false);
    run(a, 3.0, 1.0 / 60);
    EXPECT_EQ(a.currentState(), "Dead");
    EXPECT_FLOAT_EQ(a.normalizedTime(), 1.0f) << "lies still on its last frame";
}

TEST_F(ShippedBehaviourTest, BowShotsArmTheBowAndEndBeforeWalkingIsGivenBack) {
    for (const char* shot : {"Archer 01", "Archer 02"}) {
        SCOPED_TRACE(shot);
        Rig r = makeRig(world, "player", shot);
        r.animator->play(shot);
        run(*r.animator, 1.0, kStep);
        std::vector<std::string> order;
        for (auto& c : r.recorder->calls)
            if (c.state == shot) order.push_back(c.method);
        EXPECT_EQ(order, (std::vector<std::string>{"playArchersou", "archerFire", "stopArcher"}));
        // The shot holds walking for 0.65 s; stopArcher must come first so the hold ends cleanly.
        EXPECT_LT(r.recorder->calls.back().time, 0.65f);
        EXPECT_EQ(r.animator->currentState(), "IdleAnim");
    }
}

// The laser enemy's event receiver, as the game's behaves: it plays the next state of the cycle.
class LaserCycle : public Behaviour {
public:
    Animator* anim = nullptr;
    bool isLaser = false;  // the player is in the laser zone
    bool beam = false;
    void changeClip() { anim->play("EndermanLaser_Shot"); }
    void laserHit() { beam = true; }
    void laserOff() {
        beam = false;
        anim->play("EndermanLaser_End");
    }
    void BackToWork() { anim->play(isLaser ? "EndermanLaser_Start" : "Run"); }
    FF_METHODS(FF_METHOD(LaserCycle, changeClip), FF_METHOD(LaserCycle, laserHit), FF_METHOD(LaserCycle, laserOff),
               FF_METHOD(LaserCycle, BackToWork))
};

TEST_F(ShippedBehaviourTest, LaserCycleRepeatsWhileThePlayerStaysAndResumesAfterAHit) {
    Rig r = makeRig(world, "laser_enemy");
    auto& cycle = r.object->add<LaserCycle>();
    cycle.anim = r.animator;
    world.flush();
    auto laserEvents = [&] {
        std::vector<std::string> out;
        for (auto& m : r.recorder->methods())
            if (m != "Damage" && m != "cooling") out.push_back(m);
        return out;
    };
    cycle.isLaser = true;
    r.animator->play("EndermanLaser_Start");
    run(*r.animator, 2.7, 1.0 / 60);  // wind-up 0.6 + shot 1.5 + beam down 0.4, once
    EXPECT_EQ(laserEvents(), (std::vector<std::string>{"changeClip", "laserHit", "laserOff", "BackToWork"}));
    EXPECT_EQ(r.animator->currentState(), "EndermanLaser_Start") << "the player is still in the zone";
    run(*r.animator, 0.8, 1.0 / 60);
    EXPECT_EQ(r.animator->currentState(), "EndermanLaser_Shot");
    EXPECT_TRUE(cycle.beam);

    // Punched while firing: the beam goes down and the cycle picks up again.
    r.animator->play("Zombie_Hit");
    run(*r.animator, 0.4 + 0.45, 1.0 / 60);
    EXPECT_FALSE(cycle.beam);
    EXPECT_EQ(r.animator->currentState(), "EndermanLaser_Start");

    // The player leaves: the beam-down state ends in the walk.
    cycle.isLaser = false;
    r.animator->play("EndermanLaser_End");
    run(*r.animator, 0.5, 1.0 / 60);
    EXPECT_EQ(r.animator->currentState(), "Run");
}

TEST_F(ShippedBehaviourTest, ReviveCountdownTicksOncePerSecondAndTheEndPanelFigureCelebrates) {
    Rig countdown = makeRig(world, "revive_countdown");
    run(*countdown.animator, 5.05, 1.0 / 60);
    ASSERT_EQ(countdown.recorder->count("decrease"), 5);
    EXPECT_NEAR(countdown.recorder->calls[0].time, 1.0, 1.0 / 60 + 1e-4) << "the first step after a full second";

    Rig figure = makeRig(world, "panel_figure");
    EXPECT_EQ(figure.animator->currentState(), "Victory");
    figure.animator->play("Dead");
    EXPECT_EQ(figure.animator->currentState(), "Dead");
}

}  // namespace
