// Transforms and bodies both ways: code moves reach the body, the solver's results reach the transform,
// and a parent's move carries a child's body (the lift).
#include "tests/physics/PhysicsFixture.h"

namespace ff::test {
namespace {

using SyncTest = PhysicsTest;

TEST_F(SyncTest, TransformMovedByCodeTeleportsTheBody) {
    Object& o = make("Walker", {0, 0.5f});
    auto& rb = body(o);
    box(o, {1, 1});
    ground();
    w.flush();
    steps(5);
    o.transform().translate({2, 0, 0}, Space::World);
    steps(1);
    EXPECT_NEAR(rb.position().x, 2, 1e-5f);
    EXPECT_NEAR(o.transform().position().x, 2, 1e-5f);
    EXPECT_NEAR(o.transform().position().y, 0.5f, 0.02f);  // still standing on the ground
}

TEST_F(SyncTest, MovingGroundByCodeWakesWhatSleepsOnIt) {
    Object& g = ground();
    Object& o = make("Crate", {0, 0.5f});
    auto& rb = body(o);
    box(o, {1, 1});
    w.flush();
    steps(100);
    ASSERT_FALSE(b2(rb)->IsAwake());
    g.transform().translate({0, -3, 0}, Space::World);
    steps(40);
    EXPECT_NEAR(o.transform().position().y, -2.5f, 0.05f);
}

TEST_F(SyncTest, FlippingTheYawMirrorsColliderOffsets) {
    Object& o = make("Fighter", {0, 5});
    body(o).gravityScale = 0;
    auto& fist = box(o, {0.5f, 0.5f});
    fist.offset = {1, 0};
    w.flush();
    steps(1);
    EXPECT_EQ(physics2d::overlapCircle({1, 5}, 0.1f), &fist);
    EXPECT_EQ(physics2d::overlapCircle({-1, 5}, 0.1f), nullptr);
    o.transform().setEulerAngles({0, 180, 0});
    steps(1);
    EXPECT_EQ(physics2d::overlapCircle({1, 5}, 0.1f), nullptr);
    EXPECT_EQ(physics2d::overlapCircle({-1, 5}, 0.1f), &fist);
    EXPECT_FLOAT_EQ(o.transform().eulerAngles().y, 180);
}

TEST_F(SyncTest, ScaleAppliesToSizeAndOffset) {
    Object& o = make("Big", {0, 0});
    o.transform().setLocalScale({2, 3, 1});
    auto& c = box(o, {1, 1});
    c.offset = {1, 0};
    w.flush();
    EXPECT_EQ(physics2d::overlapCircle({2.9f, 1.4f}, 0.05f), &c);  // box spans x 1..3, y -1.5..1.5
    EXPECT_EQ(physics2d::overlapCircle({3.1f, 0}, 0.05f), nullptr);
}

TEST_F(SyncTest, FieldsEditedAtRunTimeArePickedUpByTheNextStep) {
    Object& o = make("Ball", {0, 10});
    auto& rb = body(o, BodyType::Dynamic, 2);
    rb.gravityScale = 0;
    auto& c = circle(o, 0.5f);
    w.flush();
    c.radius = 2;
    c.isTrigger = true;
    rb.mass = 8;
    steps(1);
    EXPECT_EQ(physics2d::overlapCircle({1.8f, 10}, 0.1f, 0xFFFFFFFFu, true), &c);
    EXPECT_EQ(physics2d::overlapCircle({1.8f, 10}, 0.1f), nullptr);  // a trigger now
    EXPECT_NEAR(b2(rb)->GetMass(), 8, 1e-4f);
    c.offset = {0, 3};
    steps(1);
    EXPECT_EQ(physics2d::overlapCircle({0, 14.5f}, 0.1f, 0xFFFFFFFFu, true), &c);
}

TEST_F(SyncTest, ColliderReparentedUnderABodyMovesOntoIt) {
    Object& carrier = make("Carrier", {0, 10});
    auto& rb = body(carrier);
    box(carrier, {1, 1});
    Object& hat = make("Hat", {0, 11});
    auto& hatBox = box(hat, {0.5f, 0.5f});
    w.flush();
    EXPECT_EQ(hatBox.attachedRigidbody(), nullptr);
    hat.transform().setParent(&carrier.transform());
    steps(1);
    EXPECT_EQ(hatBox.attachedRigidbody(), &rb);
    steps(20);
    EXPECT_LT(hat.transform().position().y, 10.5f);  // falls with the carrier
    EXPECT_NEAR(hat.transform().position().y - carrier.transform().position().y, 1, 1e-4f);
    float y = hat.transform().position().y;
    EXPECT_EQ(physics2d::overlapCircle({0, y}, 0.1f), &hatBox);
    hat.transform().setParent(nullptr);
    steps(5);
    EXPECT_EQ(hatBox.attachedRigidbody(), nullptr);
    EXPECT_FLOAT_EQ(hat.transform().position().y, y);
}

// The lift: a kinematic platform moved by code, a rider parented to it.
struct LiftCase {
    const char* name;
    Vec2 step;  // platform travel per frame (units)
};

class LiftTest : public PhysicsTest, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(LiftTest, ParentedRiderIsCarriedAndStaysPutWhenLetGo) {
    const Vec2 d = GetParam().step;
    Object& lift = make("Lift", {0, 0});
    body(lift, BodyType::Kinematic);
    box(lift, {4, 0.5f});
    Object& rider = make("Rider", {0, 0.25f + 0.5f});
    auto& rb = body(rider, BodyType::Dynamic, 1000);
    box(rider, {1, 1});
    w.flush();
    steps(20);  // settle on the lift
    rider.transform().setParent(&lift.transform());
    Vec3 rel = rider.transform().position() - lift.transform().position();
    for (int i = 0; i < 50; ++i) {
        lift.transform().translate({d.x, d.y, 0}, Space::World);
        steps(1);
    }
    Vec3 lp = lift.transform().position();
    EXPECT_NEAR(lp.x, 50 * d.x, 1e-3f);
    Vec3 nowRel = rider.transform().position() - lp;
    EXPECT_NEAR(nowRel.x, rel.x, 0.02f);
    EXPECT_NEAR(nowRel.y, rel.y, 0.05f);
    EXPECT_NEAR(rb.position().x, rider.transform().position().x, 1e-4f);
    EXPECT_NEAR(rb.position().y, rider.transform().position().y, 1e-4f);

    // Stepping off: no parent, same place in the world, no longer carried.
    Vec3 before = rider.transform().position();
    rider.transform().setParent(nullptr);
    EXPECT_NEAR(rider.transform().position().x, before.x, 1e-4f);
    EXPECT_NEAR(rider.transform().position().y, before.y, 1e-4f);
    rb.gravityScale = 0;  // scene data changed at run time is picked up by the next step
    rb.setVelocity({0, 0});
    lift.transform().translate({0, -3, 0}, Space::World);  // out from under the rider
    steps(10);
    EXPECT_NEAR(rider.transform().position().x, before.x, 1e-3f);
    EXPECT_NEAR(rider.transform().position().y, before.y, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Directions, LiftTest,
                         ::testing::Values(LiftCase{"Up", {0, 0.06f}}, LiftCase{"Down", {0, -0.04f}},
                                           LiftCase{"Sideways", {0.08f, 0}}, LiftCase{"Diagonal", {-0.05f, 0.05f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SyncTest, ChildBodyFollowsAPlatformMovedByItsVelocityWhenItHasNoMotionOfItsOwn) {
    Object& lift = make("Lift", {0, 0});
    auto& liftBody = body(lift, BodyType::Kinematic);
    box(lift, {4, 0.5f});
    Object& lamp = make("Lamp", {1, 3}, &lift.transform());
    auto& lampBody = body(lamp);
    lampBody.gravityScale = 0;
    circle(lamp, 0.2f);
    w.flush();
    liftBody.setVelocity({2, 1});
    steps(50);
    Vec3 lp = lift.transform().position();
    EXPECT_NEAR(lp.x, 2, 1e-3f);
    EXPECT_NEAR(lamp.transform().position().x, lp.x + 1, 1e-3f);
    EXPECT_NEAR(lamp.transform().position().y, lp.y + 3, 1e-3f);
    EXPECT_NEAR(lampBody.position().x, lp.x + 1, 0.05f);  // at most one step behind
}

TEST_F(SyncTest, NestedMovingBodiesAreWrittenBackParentsFirst) {
    // A lift grouped under a level object and moved by its own velocity; a rider parented to it and
    // moved by the solver too. Written back child first, the rider would be carried twice.
    Object& group = make("Lifts", {0, 0});
    Object& lift = make("Lift", {0, 0}, &group.transform());
    auto& liftBody = body(lift, BodyType::Kinematic);
    box(lift, {40, 0.5f});
    Object& rider = make("Rider", {0, 0.75f}, &lift.transform());
    auto& riderBody = body(rider);
    box(rider, {1, 1});
    w.flush();
    liftBody.setVelocity({2, 0});
    steps(50);
    float liftX = lift.transform().position().x;
    EXPECT_NEAR(liftX, 2, 1e-3f);
    // Friction brings the rider up to the lift's speed within a fifth of a second.
    EXPECT_NEAR(rider.transform().position().x, liftX, 0.3f);
    EXPECT_NEAR(riderBody.position().x, rider.transform().position().x, 1e-4f);
}

}  // namespace
}  // namespace ff::test
