// Layers, circle overlap and ray cast queries.
#include "tests/physics/PhysicsFixture.h"

namespace ff::test {
namespace {

// Checks the layer table first, then queries a small column of colliders at x = 0 with circles and
// downward rays, varying the mask, the trigger flag and the reach. The layer functions belong to
// no World, so the tests that switch a collision pair off switch it on again before they end.
TEST(Layers, NamesMasksAndMatrix) {
    EXPECT_EQ(layers::nameToLayer("Default"), 0);
    EXPECT_EQ(layers::layerToName(0), "Default");
    EXPECT_EQ(layers::nameToLayer("NoSuchLayerHere"), -1);
    int a = layers::define("LayersTestA");
    EXPECT_GT(a, 0);
    EXPECT_EQ(layers::define("LayersTestA"), a);
    EXPECT_EQ(layers::layerToName(a), "LayersTestA");
    // The unknown name adds no bit; with a = 3 the mask would be 1 | 8 = 9.
    EXPECT_EQ(layers::mask({"Default", "LayersTestA", "NoSuchLayerHere"}), 1u | (1u << a));
    EXPECT_TRUE(layers::collides(0, a));
    // Set in one order and read in the other, since a pair has a single setting for both
    // directions.
    layers::setCollision(a, 0, false);
    EXPECT_FALSE(layers::collides(0, a));
    layers::setCollision(0, a, true);
    EXPECT_TRUE(layers::collides(a, 0));
}

class QueryTest : public PhysicsTest {
protected:
    // From the top down, Zone spans y 3.5 to 4.5, Enemy 1.5 to 2.5 and the ground -1 to 0. The
    // expected distances below rest on these numbers.
    void SetUp() override {
        groundLayer = layers::define("QueryGround");
        enemyLayer = layers::define("QueryEnemy");
        Object& g = ground();
        g.setLayer(groundLayer);
        Object& e = make("Enemy", {0, 2});
        e.setLayer(enemyLayer);
        body(e).gravityScale = 0;
        box(e, {1, 1});
        Object& zone = make("Zone", {0, 4});
        circle(zone, 0.5f, /*trigger=*/true);
        w.flush();
        steps(1);
    }
    // Sorted, so comparisons do not depend on the order of the query's results; a collider
    // reported twice would still show.
    static std::vector<std::string> names(const std::vector<Collider2D*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->object().name());
        std::sort(out.begin(), out.end());
        return out;
    }
    int groundLayer = -1, enemyLayer = -1;
};

TEST_F(QueryTest, LayerMaskFiltersOverlapAndRaycast) {
    struct Case {
        uint32_t mask;
        std::vector<std::string> overlapping;  // circle of radius 2 around (0, 1)
        std::string firstHit;                  // ray from (0, 10) straight down
        float hitDistance;
    };
    const uint32_t all = 0xFFFFFFFFu, groundOnly = 1u << groundLayer, enemyOnly = 1u << enemyLayer;
    // From y = 10 the ray meets the enemy's top at 2.5 after 7.5 units and the ground after 10.
    // Mask 1 is layer 0 alone, where neither of them sits.
    for (const Case& c : {Case{all, {"Enemy", "Ground"}, "Enemy", 7.5f}, Case{groundOnly, {"Ground"}, "Ground", 10.0f},
                          Case{enemyOnly, {"Enemy"}, "Enemy", 7.5f}, Case{1u, {}, "", 0}}) {
        EXPECT_EQ(names(physics2d::overlapCircleAll({0, 1}, 2, c.mask)), c.overlapping) << c.mask;
        RaycastHit2D hit = physics2d::raycast({0, 10}, {0, -1}, 20, c.mask);
        EXPECT_EQ(hit ? hit.collider->object().name() : "", c.firstHit) << c.mask;
        if (!hit) continue;
        EXPECT_NEAR(hit.distance, c.hitDistance, 0.02f);
        // The fraction is of the ray's full length: 7.5 / 20 = 0.375.
        EXPECT_NEAR(hit.fraction, c.hitDistance / 20, 0.001f);
        EXPECT_NEAR(hit.point.y, 10 - c.hitDistance, 0.02f);
        EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    }
}

TEST_F(QueryTest, TriggersAreLeftOutUnlessAskedFor) {
    EXPECT_TRUE(physics2d::overlapCircleAll({0, 4}, 0.2f).empty());
    EXPECT_EQ(names(physics2d::overlapCircleAll({0, 4}, 0.2f, 0xFFFFFFFFu, true)), std::vector<std::string>{"Zone"});
    EXPECT_EQ(physics2d::raycast({0, 10}, {0, -1}, 20).collider->object().name(), "Enemy");
    // Zone's top at 4.5 lies above the enemy's, so the ray meets it first once triggers count.
    EXPECT_EQ(physics2d::raycast({0, 10}, {0, -1}, 20, 0xFFFFFFFFu, true).collider->object().name(), "Zone");
}

TEST_F(QueryTest, CircleOverlapIsExactNotBoundingBoxes) {
    Object& ball = make("Ball", {10, 10});
    circle(ball, 0.5f);
    w.flush();
    // Diagonal neighbours: the boxes overlap, the circles do not (1.27 apart, radii sum 1).
    EXPECT_EQ(physics2d::overlapCircle({10.9f, 10.9f}, 0.5f), nullptr);
    // 0.6 along both axes is about 0.85 apart, less than the radii's sum of 1.
    EXPECT_NE(physics2d::overlapCircle({10.6f, 10.6f}, 0.5f), nullptr);
}

TEST_F(QueryTest, RayStopsShortOfDistanceAndIgnoresDisabled) {
    // Seven units down ends at y = 3, half a unit above the enemy.
    EXPECT_FALSE(physics2d::raycast({0, 10}, {0, -1}, 7.0f));
    // A zero direction gives no hit.
    EXPECT_FALSE(physics2d::raycast({0, 10}, {0, 0}, 7.0f));
    // No step follows: the queries must leave the collider out at once.
    w.find("Enemy")->get<Collider2D>()->setEnabled(false);
    EXPECT_EQ(physics2d::raycast({0, 10}, {0, -3}, 20).collider->object().name(), "Ground");
    EXPECT_TRUE(physics2d::overlapCircleAll({0, 2}, 0.3f).empty());
}

TEST_F(QueryTest, LayersThatDoNotCollidePassThrough) {
    int ghosts = layers::define("QueryGhost");
    layers::setCollision(ghosts, groundLayer, false);
    // At x = 5 the enemy is out of the way, so only the ground could stop the fall; resting on it,
    // the ghost's centre would stay near 0.5.
    Object& ghost = make("Ghost", {5, 1});
    ghost.setLayer(ghosts);
    body(ghost);
    box(ghost, {1, 1});
    w.flush();
    steps(30);
    // EXPECT rather than ASSERT, so a failure still reaches the line that restores the pair.
    EXPECT_LT(ghost.transform().position().y, -1);
    layers::setCollision(ghosts, groundLayer, true);
}

}  // namespace
}  // namespace ff::test
