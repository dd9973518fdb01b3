// Scene-data fields of a live body or collider, edited between steps, take effect at the next step
// (the physics keeps its own record of what the solver was given and compares against it).
#include "tests/physics/PhysicsFixture.h"

namespace ff::test {
namespace {

struct EditCase {
    const char* name;
    void (*edit)(Rigidbody2D& rb, BoxCollider2D& c);
    bool (*holds)(Vec2 velocityBefore, Vec2 velocityAfter);  // over the 25 steps after the edit
    friend void PrintTo(const EditCase& e, std::ostream* os) { *os << e.name; }
};

class LiveEditTest : public PhysicsTest, public ::testing::WithParamInterface<EditCase> {};

// A crate sliding right at 5 units/s on the frictionless ground, edited once it slides.
TEST_P(LiveEditTest, EditTakesEffectAtTheNextStep) {
    const EditCase& k = GetParam();
    ground();
    Object& o = make("Crate", {0, 0.5f});
    auto& rb = body(o, BodyType::Dynamic, 2);
    auto& c = box(o, {1, 1});
    c.friction = 0;
    w.flush();
    steps(5);
    rb.setVelocity({5, 0});
    steps(5);
    Vec2 before = rb.velocity();
    ASSERT_NEAR(before.x, 5, 0.01f);  // nothing slows it yet
    k.edit(rb, c);
    steps(25);
    EXPECT_TRUE(k.holds(before, rb.velocity())) << "velocity " << rb.velocity().x << ", " << rb.velocity().y;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, LiveEditTest,
    ::testing::Values(EditCase{"Drag", [](Rigidbody2D& rb, BoxCollider2D&) { rb.linearDrag = 5; },
                               [](Vec2 b, Vec2 v) { return v.x < 0.2f * b.x; }},
                      EditCase{"GravityScaleUpward", [](Rigidbody2D& rb, BoxCollider2D&) { rb.gravityScale = -1; },
                               [](Vec2, Vec2 v) { return v.y > 5; }},
                      EditCase{"Kinematic", [](Rigidbody2D& rb, BoxCollider2D&) { rb.bodyType = BodyType::Kinematic; },
                               [](Vec2 b, Vec2 v) { return v.x == b.x && v.y == 0; }},
                      EditCase{"FreezeX", [](Rigidbody2D& rb, BoxCollider2D&) { rb.freezeX = true; },
                               [](Vec2, Vec2 v) { return v.x == 0; }}),
    [](const ::testing::TestParamInfo<EditCase>& i) { return std::string(i.param.name); });

TEST_F(LiveEditTest, BouncinessEditedAfterCreationMakesItBounce) {
    ground();
    Object& o = make("Ball", {0, 3});
    body(o);
    auto& c = circle(o, 0.5f);
    w.flush();
    steps(1);
    c.bounciness = 1;
    float lowest = 10, highestAfter = -10;
    for (int i = 0; i < 80; ++i) {
        steps(1);
        float y = o.transform().position().y;
        if (y < lowest) lowest = y;
        if (lowest < 0.6f) highestAfter = std::max(highestAfter, y);
    }
    EXPECT_LT(lowest, 0.6f);        // it reached the ground
    EXPECT_GT(highestAfter, 2.0f);  // and went back up most of the way
}

}  // namespace
}  // namespace ff::test
