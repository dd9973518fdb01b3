// Every shipped controller loads cleanly and carries the names the game's behaviours use: the states
// they play, the parameters they set and the event methods they answer. An event naming anything else
// (a typo such as "runningSound") would never be answered, so it fails here rather than in play.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "AnimationTestSupport.h"
#include "engine/animation/AnimationController.h"

using namespace ff;
using namespace ff::test;

namespace {

struct Contract {
    const char* controller;
    std::vector<const char*> states;
    std::vector<const char*> bools;
    std::vector<const char*> triggers;
    std::vector<const char*> events;  // each must be fired by some state; no other method may be
};

const std::vector<const char*> kEnemyStates = {"Idle", "Run", "Attack", "Zombie_Hit", "Dead", "Empty"};

std::vector<const char*> plus(std::vector<const char*> a, std::vector<const char*> b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Contract> kContracts = {
    {"player",
     {"IdleAnim",  "RunAnim",   "Gun Idle",   "GunRunAnim", "Gun Fire", "GunRunFireAnim", "JumpPose1", "JumpPose2",
      "JumpPose3", "ShootPose", "ShootPose2", "Punch",      "Kick1",    "Kick2",          "Weapon1",   "Weapon2",
      "Weapon3",   "Archer 01", "Archer 02",  "Hit",        "Dead",     "Victory"},
     {"IsIdle", "GunIdle", "IsArch", "Arch2"},
     {"JumpPose1", "JumpPose2", "JumpPose3", "ShootPose", "ShootPose2", "SetGunIdle", "SetIdle"},
     {"runingSound", "Damage", "playSwordPart1", "playSwordPart2", "playSwordPart3", "archerFire", "stopArcher",
      "playArchersou", "JumpToIdle"}},
    {"enemy", kEnemyStates, {}, {}, {"Damage", "cooling"}},
    {"crab", plus(kEnemyStates, {"Attack_R"}), {}, {}, {"Damage", "cooling"}},
    {"blast_enemy", kEnemyStates, {}, {}, {"Damage", "cooling"}},
    {"laser_enemy",
     plus(kEnemyStates, {"EndermanLaser_Start", "EndermanLaser_Shot", "EndermanLaser_End"}),
     {},
     {},
     {"Damage", "cooling", "changeClip", "laserHit", "laserOff", "BackToWork"}},
    {"boss", kEnemyStates, {}, {}, {"Damage", "cooling", "SHAKEeFFECT"}},
    {"panel_figure", {"Victory", "Dead"}, {}, {}, {}},
    {"revive_countdown", {"Countdown"}, {}, {}, {"decrease"}},
    {"chest", {"Opening"}, {}, {}, {"showFrame", "open"}},
};

// Methods the game answers but that no shipped state needs to fire (called by code instead).
const std::set<std::string> kOptionalEvents = {"stopSwordPart"};

TEST(ShippedAnimationsTest, EveryFileLoadsWithoutAMessageAndHasAContract) {
    LogCapture log;
    std::set<std::string> covered;
    for (auto& c : kContracts) covered.insert(c.controller);
    int files = 0;
    for (auto& entry : std::filesystem::directory_iterator(std::string(FF_DATA_DIR) + "/animations")) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++files;
        EXPECT_NE(loadAnimationController(name), nullptr);
        EXPECT_TRUE(covered.count(name)) << "a shipped controller without a contract below";
    }
    EXPECT_EQ(files, static_cast<int>(kContracts.size()));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST(ShippedAnimationsTest, ControllersCarryTheNamesTheGameUsesAndNoStrayEvents) {
    for (const Contract& k : kContracts) {
        SCOPED_TRACE(k.controller);
        auto c = loadAnimationController(k.controller);
        ASSERT_NE(c, nullptr);
        for (const char* s : k.states) EXPECT_GE(c->indexOf(s), 0) << "state " << s;
        for (const char* b : k.bools) EXPECT_GE(c->boolIndex(b), 0) << "bool " << b;
        for (const char* t : k.triggers) EXPECT_GE(c->triggerIndex(t), 0) << "trigger " << t;
        std::set<std::string> allowed(k.events.begin(), k.events.end());
        allowed.insert(kOptionalEvents.begin(), kOptionalEvents.end());
        std::set<std::string> fired;
        for (const AnimationState& s : c->states)
            for (const AnimationEvent& e : s.events) {
                fired.insert(e.method);
                EXPECT_TRUE(allowed.count(e.method)) << "state '" << s.name << "' fires '" << e.method << "'";
            }
        for (const char* e : k.events) EXPECT_TRUE(fired.count(e)) << "no state fires " << e;
    }
}

TEST(ShippedAnimationsTest, EveryRigStateHasAPoseTrack) {
    for (const Contract& k : kContracts) {
        // These drive a counter and a sprite's frames, not a rig.
        if (std::string(k.controller) == "revive_countdown" || std::string(k.controller) == "chest") continue;
        auto c = loadAnimationController(k.controller);
        ASSERT_NE(c, nullptr);
        for (const AnimationState& s : c->states) {
            bool any = false;
            for (auto& track : s.pose) any |= !track.empty();
            EXPECT_TRUE(any) << k.controller << " state '" << s.name << "'";
        }
    }
}

}  // namespace
