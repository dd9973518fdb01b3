// The level as a loop on small maps: the player made at the start, kills counted, the door opening at
// the last kill and winning only then, the saved progress it grants, checkpoints and the revive point.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/CheckPointScript.h"
#include "platform/physics2d.h"
#include "player/CameraController.h"
#include "player/Player.h"

using namespace ff;
using namespace ff::test;

namespace {

using LevelFlowTest = LevelFixture;

std::string counterOf(Object& player) { return player.get<Player>()->_enemiesCounter->text; }

TEST_F(LevelFlowTest, TheDoorWinsOnlyOnceEveryEnemyIsDeadAndFiresOnce) {
    FixtureMap m;
    m.point(m.wave(), "Crab", 18, FixtureMap::kGroundTop);
    prefs().setInt(keys::LevelComp, 7);
    load(m, "Level7");
    ASSERT_EQ(count().totalEnemies, 2);
    EXPECT_EQ(player().transform().position(), (Vec3{2, 2, -1.5f}));
    EXPECT_EQ(CameraController::instance->target, &player());
    // EnemiesParent is the enemies' grandparent: the group layer.
    EXPECT_EQ(count().EnemiesParent->name(), "Enemies");
    seconds(0.2f);
    EXPECT_EQ(counterOf(player()), "0/2");

    walkIntoDoor();  // too early: nothing happens, and the door stays usable
    EXPECT_FALSE(active(door().VictoryText));
    EXPECT_EQ(prefs().getInt(keys::LevelComp), 7);
    moveTo(player(), {24, 2});

    count()._EnemiesList[0]->object().get<PlayerHealth>()->takeDamage(100000);
    EXPECT_EQ(door().doorOpenClossrender->sprite, door()._doorClose);
    killAll();
    EXPECT_EQ(door().doorOpenClossrender->sprite, door()._doorOpen);  // at once
    EXPECT_EQ(counterOf(player()), "0/2");
    seconds(0.13f);
    EXPECT_EQ(counterOf(player()), "2/2");  // 0.12 s later

    walkIntoDoor();
    EXPECT_TRUE(active(door().VictoryText));
    EXPECT_TRUE(player().get<Player>()->isMove);
    EXPECT_EQ(prefs().getInt(keys::LevelComp), 8);
    EXPECT_EQ(prefs().getInt("Level8"), 1);
    EXPECT_EQ(prefs().getInt("BossLevel1"), 1);
    seconds(1.0f);
    EXPECT_FALSE(active(door().winPanel));
    seconds(0.3f);
    EXPECT_TRUE(active(door().winPanel));
    for (auto& e : count()._EnemiesList) EXPECT_FALSE(e->object().activeSelf());

    // The door's trigger is off: walking in again changes nothing.
    moveTo(player(), {24, 2});
    walkIntoDoor();
    EXPECT_EQ(prefs().getInt(keys::LevelComp), 8);
    EXPECT_FALSE(door().object().get<BoxCollider2D>()->enabled());
}

TEST_F(LevelFlowTest, FinishingALevelSavesWhatItsPlaceInTheOrderGrants) {
    struct Case {
        const char* scene;
        bool boss;
        int levelComp;  // saved before
        int levelCompAfter;
        const char* unlocked;   // a key that must read 1 after, or nullptr
        const char* untouched;  // a key that must stay 0
    };
    const Case cases[] = {
        {"Level7", false, 7, 8, "BossLevel1", "BossLevel2"},
        {"Level11", false, 11, 12, "BossLevel2", "BossLevel3"},  // level 12 unlocked unlocks its boss
        {"Level27", false, 27, 27, nullptr, "Level28"},          // the last level: nothing new, still a win
        {"Level3", false, 5, 5, nullptr, "Level4"},              // a replay
        {"BossLevel2", true, 9, 9, nullptr, "Level10"},          // a boss level saves nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        setPrefs(makeMemoryPrefs());
        runFirstRunInitialisation(prefs());
        prefs().setInt(keys::LevelComp, c.levelComp);
        prefs().setInt("Level8", c.levelComp >= 8 ? 1 : 0);
        FixtureMap m;
        if (c.boss) m.map["properties"] = {prop("isboss", "bool", true)};
        load(m, c.scene);
        killAll();
        walkIntoDoor();
        EXPECT_TRUE(active(door().VictoryText));
        EXPECT_EQ(prefs().getInt(keys::LevelComp), c.levelCompAfter);
        if (c.unlocked) {
            EXPECT_EQ(prefs().getInt(c.unlocked), 1);
        }
        EXPECT_EQ(prefs().getInt(c.untouched), 0);
        if (c.boss) {
            EXPECT_FALSE(player().get<Player>()->enemycountBar->activeSelf());
        }
        w.clear();
    }
}

TEST_F(LevelFlowTest, OnlyTheFirstCheckpointCountsAndARevivedPlayerStartsThere) {
    FixtureMap m;
    m.map["properties"] = {prop("isboss", "bool", true)};
    m.point(m.level(), "CheckPoint", 6, FixtureMap::kGroundTop);
    m.point(m.level(), "CheckPoint", 22, FixtureMap::kGroundTop);
    load(m, "BossLevel1");
    EXPECT_EQ(CheckPointScript::checkPointPos, (Vec2{2, 2}));  // the start until one is taken
    auto checkpoints = w.findObjectsOfType<CheckPointScript>();
    ASSERT_EQ(checkpoints.size(), 2u);

    moveTo(player(), {6, 2});
    const Vec2 taken = CheckPointScript::checkPointPos;  // the feet as the physics left them
    EXPECT_NEAR(taken.x, 6, 0.01);
    EXPECT_NEAR(taken.y, 2, 0.05);
    EXPECT_FALSE(checkpoints[0]->fireImg->activeSelf());
    seconds(0.2f);
    EXPECT_TRUE(checkpoints[0]->fireImg->activeSelf());

    moveTo(player(), {22, 2});
    seconds(0.2f);
    EXPECT_EQ(CheckPointScript::checkPointPos, taken);
    EXPECT_FALSE(checkpoints[1]->fireImg->activeSelf());
    EXPECT_TRUE(checkpoints[1]->magicSpark->isStopped());

    Object& first = player();
    LevelManager::instance->SpawnPlayer();
    Object& revived = player();
    ASSERT_NE(&revived, &first);
    EXPECT_EQ(revived.transform().position(), (Vec3{taken.x, taken.y, -1.5f}));
    EXPECT_EQ(CameraController::instance->target, &revived);
    EXPECT_FALSE(revived.get<Player>()->enemycountBar->activeSelf());  // a boss level, also after a revive
    seconds(0.13f);
    EXPECT_EQ(counterOf(revived), "0/1");
}

TEST_F(LevelFlowTest, ACheckpointTakenOnALiftKeepsThePositionOnTheLift) {
    FixtureMap m;
    m.point(m.level(), "CheckPoint", 6, FixtureMap::kGroundTop);
    load(m, "Level1");
    Object& lift = w.createObject("Carrier");
    lift.transform().setPosition({5, 2, 0});
    player().transform().setParent(&lift.transform());
    player().transform().setLocalPosition({1, 0, 0});
    w.step(kFrame);
    w.step(kFrame);
    // Relative to the carrier, not the world point (6, 2).
    EXPECT_NEAR(CheckPointScript::checkPointPos.x, 1, 0.01);
    EXPECT_NEAR(CheckPointScript::checkPointPos.y, 0, 0.05);
}

}  // namespace
