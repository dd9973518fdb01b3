// Patrol and turning in a real world: waypoints, the random pick, the 0.3 s turn, the crab that never
// turns, and the side boxes' rush.
#include <cmath>
#include <set>
#include <vector>

#include "enemies/DetectToFlip.h"
#include "tests/enemies/EnemyFixture.h"

namespace ff::test {
namespace {

using PatrolTest = EnemyTest;

TEST_F(PatrolTest, FirstStepTurnsTowardWaypointZeroOverExactlyPointThreeSeconds) {
    Object& e = enemy("Enemy", 0, -20, 20);
    ASSERT_TRUE(ai(e).FacingRight);
    ASSERT_FLOAT_EQ(yaw(e), -110);
    // Detection allows walking in the first frame; the first physics step (frame 2) walks to index 0
    // while facing right, which flips.
    double flippedAt = -1;
    for (int i = 0; i < 10 && flippedAt < 0; ++i) {
        frames(1);
        if (!ai(e).FacingRight) flippedAt = w.time();
    }
    ASSERT_GE(flippedAt, 0);
    // Linear, the short way round through 180: a third of the way the yaw reads about 160 / -160... and
    // it is not done before 0.3 s.
    std::vector<float> seen;
    while (w.time() < flippedAt + 0.3 - 1e-6) {
        frames(1);
        seen.push_back(yaw(e));
    }
    ASSERT_FALSE(seen.empty());
    for (size_t i = 0; i + 1 < seen.size(); ++i) EXPECT_NE(seen[i], 110.0f) << "turn finished early, frame " << i;
    EXPECT_NEAR(yaw(e), 110.0f, 1e-3f);
    frames(30);
    EXPECT_NEAR(yaw(e), 110.0f, 1e-3f);
    EXPECT_FALSE(ai(e).FacingRight);
}

TEST_F(PatrolTest, WalksAtSpeedTowardTheWaypointAndNeverPastIt) {
    Object& e = enemy("Enemy", 0, -2.5f, 20);
    frames(2);  // detection lets it walk; the first step has run
    float x0 = x(e);
    seconds(0.5f);
    EXPECT_NEAR(x0 - x(e), 3.0f * 0.5f, 0.07f);
    seconds(3);
    // Arrival within 1 picks again; whichever index comes up, the enemy is never beyond the span.
    EXPECT_GE(x(e), -2.5f - 1e-3f);
    EXPECT_LE(x(e), 20.0f);
}

TEST_F(PatrolTest, CrabKeepsItsRotationAndFacingForItsWholeLife) {
    Object& crab = enemy("Crab", 0, -2, 2);
    ai(crab).speed = 6;
    std::set<int> indices;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        indices.insert(ai(crab).current);
        ASSERT_FLOAT_EQ(yaw(crab), -110) << "frame " << i;
        ASSERT_TRUE(ai(crab).FacingRight) << "frame " << i;
    }
    EXPECT_EQ(indices, (std::set<int>{0, 1})) << "the crab walked both ways";

    // The same patrol turns an ordinary enemy.
    Object& grunt = enemy("Enemy", 40, 38, 42);
    ai(grunt).speed = 6;
    std::set<float> yaws;
    for (int i = 0; i < 600; ++i) {
        frames(1);
        yaws.insert(std::round(yaw(grunt)));
    }
    EXPECT_TRUE(yaws.count(110.0f) && yaws.count(-110.0f));
}

TEST_F(PatrolTest, ArrivalPicksAnyWaypointAtRandomAndIndexTwoLeavesTheFacingAlone) {
    Object& e = enemy("Enemy", 0, -3, 3);
    Object& third = w.createObject("Waypoint2");
    third.transform().setPosition({0.5f, 0, 0});
    ai(e).waypoints.emplace_back(third);
    ai(e).speed = 8;

    std::vector<int> picks;
    int last = ai(e).current;
    for (int i = 0; i < 60 * 30; ++i) {
        bool facing = ai(e).FacingRight;
        frames(1);
        int now = ai(e).current;
        if (now == 2 && last != 2) {
            EXPECT_EQ(ai(e).FacingRight, facing) << "index 2 turned the enemy";
        }
        if (now != last) picks.push_back(now);
        last = now;
    }
    EXPECT_EQ(std::set<int>(picks.begin(), picks.end()), (std::set<int>{0, 1, 2}));
    EXPECT_GT(picks.size(), 20u);
}

TEST_F(PatrolTest, RepeatedPickKeepsTheEnemyAtThePointUntilAnotherIndexComesUp) {
    // Fast enough that a step covers the whole arrival radius: the enemy lands on the point itself,
    // and every repeat of that index holds it there for another step.
    Object& e = enemy("Enemy", 0, -3, 3);
    ai(e).speed = 60;
    int held = 0, left = 0;
    float lastX = x(e);
    bool wasHeld = false;
    for (int i = 0; i < 60 * 20; ++i) {
        frames(1);
        float nowX = x(e);
        bool atPoint = std::fabs(std::fabs(nowX) - 3) < 1e-4f;
        bool isHeld = atPoint && nowX == lastX;
        held += isHeld;
        left += wasHeld && !atPoint;
        wasHeld = isHeld || (wasHeld && nowX == lastX);
        lastX = nowX;
    }
    EXPECT_GT(held, 0) << "a repeated pick held the enemy at the point";
    EXPECT_GT(left, 0) << "a different index sent it on again";
}

// --- side boxes ---------------------------------------------------------------------------------

class SideBoxTest : public EnemyTest {
protected:
    // A fighter tagged "Player" far away, moved into place by the test.
    void SetUp() override {
        EnemyTest::SetUp();
        fighter = &player(-60);
        frames(2);
    }
    void moveFighter(float xAt) {
        fighter->transform().setPosition({xAt, 0, 0});
        frames(2);
    }
    Object* fighter = nullptr;
};

TEST_F(SideBoxTest, RightBoxTurnsRightAndRushesAtTenWithNothingRestoringIt) {
    Object& e = enemy("Enemy", 0, -20, 20);
    frames(30);  // walking left, turned left
    ASSERT_FALSE(ai(e).FacingRight);
    moveFighter(x(e) + 3.5f);
    EXPECT_EQ(ai(e).current, 1);
    EXPECT_FLOAT_EQ(ai(e).speed, 10);
    seconds(0.5f);
    EXPECT_NEAR(yaw(e), -110, 1e-3f);
    EXPECT_TRUE(ai(e).FacingRight);
    moveFighter(-60);
    seconds(5);
    EXPECT_FLOAT_EQ(ai(e).speed, 10);
}

TEST_F(SideBoxTest, LeftBoxRushesAtTenAndTheSpeedIsThreeFourSecondsAfterTheFirstEntry) {
    Object& e = enemy("Enemy", 0, -20, 20);
    ai(e).current = 1;  // walking right, so the left box is behind it
    frames(30);
    ASSERT_TRUE(ai(e).FacingRight);
    moveFighter(x(e) - 3.5f);
    double first = w.time();
    EXPECT_EQ(ai(e).current, 0);
    EXPECT_FLOAT_EQ(ai(e).speed, 10);
    moveFighter(-60);
    seconds(0.4f);
    EXPECT_NEAR(yaw(e), 110, 1e-3f) << "turned left";
    // In again 2 s after the first entry: a second routine; the first still restores at 4 s.
    seconds(1.6f);
    moveFighter(x(e) - 3.5f);
    EXPECT_FLOAT_EQ(ai(e).speed, 10);
    moveFighter(-60);
    while (w.time() < first + 4 - 0.05) frames(1);
    EXPECT_FLOAT_EQ(ai(e).speed, 10);
    seconds(0.1f);
    EXPECT_FLOAT_EQ(ai(e).speed, 3);
}

TEST_F(SideBoxTest, CrabMovesItsDetectionPointAndRemembersTheSideWithoutTurning) {
    Object& crab = enemy("Crab", 0, -20, 20);
    frames(10);
    auto& point = detect(crab).AttackPoint->transform();
    Vec3 rightMark = crab.transform().find("AttackRight")->localPosition();
    Vec3 leftMark = crab.transform().find("AttackLeft")->localPosition();
    float speedBefore = ai(crab).speed;

    moveFighter(x(crab) - 3.5f);
    EXPECT_TRUE(ai(crab).ischeckCrabRiteLeft);
    EXPECT_EQ(point.localPosition(), leftMark);
    moveFighter(-60);
    moveFighter(x(crab) + 3.5f);
    EXPECT_FALSE(ai(crab).ischeckCrabRiteLeft);
    EXPECT_EQ(point.localPosition(), rightMark);

    EXPECT_FLOAT_EQ(ai(crab).speed, speedBefore);
    EXPECT_FLOAT_EQ(yaw(crab), -110);
    EXPECT_TRUE(ai(crab).FacingRight);
}

TEST_F(SideBoxTest, SomethingNotTaggedPlayerChangesNothing) {
    Object& e = enemy("Enemy", 0, -20, 20);
    frames(30);
    Object& crate = w.createObject("Crate");
    crate.add<Rigidbody2D>().gravityScale = 0;
    crate.add<BoxCollider2D>().size = {1, 1};
    crate.transform().setPosition({x(e) + 3.5f, 1, 0});
    int currentBefore = ai(e).current;
    frames(3);
    EXPECT_EQ(ai(e).current, currentBefore);
    EXPECT_FLOAT_EQ(ai(e).speed, 3);
}

}  // namespace
}  // namespace ff::test

namespace ff::test {
namespace {

TEST_F(PatrolTest, ItsPlayerInsideTheEnemysThreeDTriggerRidesAlongAndLeavesWithNoParent) {
    Object& e = enemy("Enemy", 0, -20, 20);
    Object& rider = w.createObject("Rider");
    Object& other = w.createObject("Other");
    ai(e).player = Ref<Object>(rider);
    ai(e).onTriggerEnter3D(other);
    EXPECT_EQ(other.transform().parent(), nullptr) << "only `player` is attached";
    ai(e).onTriggerEnter3D(rider);
    EXPECT_EQ(rider.transform().parent(), &e.transform());
    ai(e).onTriggerExit3D(other);
    EXPECT_EQ(rider.transform().parent(), &e.transform());
    ai(e).onTriggerExit3D(rider);
    EXPECT_EQ(rider.transform().parent(), nullptr);
}

}  // namespace
}  // namespace ff::test
