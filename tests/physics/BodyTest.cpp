// Rigid bodies: gravity, impulses, body types, freezing, mass, values given before the body exists.
#include "tests/physics/PhysicsFixture.h"

namespace ff::test {
namespace {

using BodyTest = PhysicsTest;

// The body starts at rest, so after one second its speed should equal g and its drop should be
// close to g / 2.
TEST_F(BodyTest, FallsUnderGravityAndTheTransformFollows) {
    Object& o = make("Faller", {3, 100});
    auto& rb = body(o);
    box(o, {1, 1});
    w.flush();
    const float g = -physics2d::gravity().y;
    ASSERT_GT(g, 0);
    // One step is 0.02 s, the length that the other step counts here are worked out from.
    steps(50);  // 1 s
    EXPECT_NEAR(rb.velocity().y, -g, 1e-3f);
    // Semi-implicit Euler gains a little on ½gt²: n(n+1)/2 steps of g·dt².
    EXPECT_NEAR(o.transform().position().y, 100 - 0.5f * g * 1.0f, 0.02f * g);
    // The object's transform has to match the body exactly, as it is copied and not computed a
    // second time.
    EXPECT_FLOAT_EQ(o.transform().position().y, rb.position().y);
    EXPECT_FLOAT_EQ(o.transform().position().x, 3);
}

// The jump: an impulse of (0, jumpForce × mass) raises the upward speed by jumpForce whatever the mass.
class ImpulseTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(ImpulseTest, ImpulseOfSpeedTimesMassGivesThatSpeed) {
    const float mass = GetParam();
    Object& o = make("Jumper", {0, 10});
    auto& rb = body(o, BodyType::Dynamic, mass);
    box(o, {0.9f, 1.9f});
    circle(o, 2.0f, /*trigger=*/true);  // triggers carry no mass
    w.flush();
    // The mass is the one given, whatever the area of the box. The tolerance scales with it
    // because float error does too.
    EXPECT_NEAR(b2(rb)->GetMass(), mass, mass * 1e-5f);
    // Dividing by the mass gives the speed: at mass 0.5 the impulse is 17.5, and 17.5 / 0.5 = 35.
    rb.addImpulse({0, 35 * mass});
    EXPECT_NEAR(rb.velocity().y, 35, 1e-3f);
}

TEST_P(ImpulseTest, ImpulseWakesABodyAsleepOnTheGround) {
    const float mass = GetParam();
    ground();
    Object& o = make("Jumper", {0, 0.5f});
    auto& rb = body(o, BodyType::Dynamic, mass);
    box(o, {1, 1});
    w.flush();
    // Two seconds of rest, enough for Box2D to put the body to sleep. The assertion below makes
    // sure it did, since an awake body would prove nothing.
    steps(100);
    ASSERT_FALSE(b2(rb)->IsAwake());
    rb.addImpulse({0, 35 * mass});
    steps(1);
    // One step at a speed of 35 lifts the body about 0.7, less a little for gravity, so a rise of
    // 0.5 leaves a margin.
    EXPECT_GT(o.transform().position().y, 0.5f + 0.5f);
}

TEST_P(ImpulseTest, ImpulseBeforeTheBodyExistsIsKept) {
    const float mass = GetParam();
    Object& o = make("Jumper", {0, 10});
    auto& rb = body(o, BodyType::Dynamic, mass);
    box(o, {1, 1});
    // No physics body exists before the flush, so the impulses have to be kept on the component.
    // They add up, and velocity() reports them already, with the mass divided out.
    rb.addImpulse({0, 35 * mass});
    rb.addImpulse({2 * mass, 0});
    EXPECT_NEAR(rb.velocity().y, 35, 1e-3f);
    w.flush();
    EXPECT_NEAR(rb.velocity().y, 35, 1e-3f);
    EXPECT_NEAR(rb.velocity().x, 2, 1e-3f);
}

// With mass 1 alone, a missing division by the mass would go unnoticed.
INSTANTIATE_TEST_SUITE_P(Masses, ImpulseTest, ::testing::Values(0.5f, 1.0f, 1000.0f));

TEST_F(BodyTest, MassIsSharedOverSeveralColliders) {
    Object& o = make("Two", {0, 10});
    auto& rb = body(o, BodyType::Dynamic, 7);
    box(o, {1, 1});
    // The child has no body of its own, so its collider joins the parent's and the mass of 7 is
    // spread over both shapes.
    Object& child = make("Arm", {2, 10}, &o.transform());
    circle(child, 0.5f);
    w.flush();
    EXPECT_NEAR(b2(rb)->GetMass(), 7, 1e-4f);
    // Taking a collider away must not take its share of the mass with it: the box alone has to
    // carry the full 7, without waiting for a step.
    child.setActive(false);
    EXPECT_NEAR(b2(rb)->GetMass(), 7, 1e-4f);
}

TEST_F(BodyTest, KinematicSwitchStopsGravityAndDynamicRestartsIt) {
    Object& o = make("Dasher", {0, 50});
    auto& rb = body(o);
    box(o, {1, 1});
    w.flush();
    steps(10);
    // A kinematic body feels no gravity but does move at its velocity, so the speed gained while
    // falling is cleared first.
    rb.setVelocity({0, 0});
    rb.setKinematic(true);
    EXPECT_TRUE(rb.isKinematic());
    float y = o.transform().position().y;
    steps(20);
    EXPECT_FLOAT_EQ(o.transform().position().y, y);
    EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
    rb.setKinematic(false);
    steps(5);
    EXPECT_LT(o.transform().position().y, y);
    EXPECT_NEAR(b2(rb)->GetMass(), 1, 1e-5f);  // SetType resets mass; ours is put back
}

TEST_F(BodyTest, FreezeXKeepsXAgainstVelocityButNotAgainstCode) {
    Object& o = make("Frozen", {4, 20});
    auto& rb = body(o);
    box(o, {1, 1});
    // Set before the flush, so the freeze has to be kept until the body is created.
    rb.setFreeze(true, false);
    w.flush();
    rb.setVelocity({15, 0});
    steps(10);
    EXPECT_FLOAT_EQ(o.transform().position().x, 4);
    EXPECT_LT(o.transform().position().y, 20);
    // The frozen axis loses its speed as well, so the 15 cannot come back later.
    EXPECT_EQ(rb.velocity().x, 0);
    o.transform().translate({1, 0, 0}, Space::World);  // walking moves the object directly
    steps(3);
    // The freeze holds the new x of 5 and does not pull the object back to 4.
    EXPECT_FLOAT_EQ(o.transform().position().x, 5);
    EXPECT_FLOAT_EQ(rb.position().x, 5);
}

TEST_F(BodyTest, FreezeYHoldsAgainstGravity) {
    Object& o = make("Hover", {0, 20});
    auto& rb = body(o);
    box(o, {1, 1});
    rb.setFreeze(false, true);
    w.flush();
    rb.setVelocity({3, 0});
    steps(25);
    EXPECT_FLOAT_EQ(o.transform().position().y, 20);
    // The free axis still moves: 25 steps are 0.5 s, and 3 * 0.5 = 1.5.
    EXPECT_NEAR(o.transform().position().x, 1.5f, 1e-3f);
}

TEST_F(BodyTest, MovePositionReachesTheTargetInOneStep) {
    Object& o = make("Lift", {0, 0});
    auto& rb = body(o, BodyType::Kinematic);
    box(o, {3, 0.5f});
    w.flush();
    // About 1.12 units of travel, below Box2D's default limit of 2 units in one step; the move to
    // x = 30 further down is far beyond it.
    rb.movePosition({0.5f, 1.0f});
    steps(1);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(o.transform().position().y, 1.0f, 1e-4f);
    // The speed used to get there must not last, or the lift would drift on past its target.
    steps(3);  // and stays there
    EXPECT_NEAR(o.transform().position().y, 1.0f, 1e-4f);
    rb.movePosition({30, 1});  // beyond one step's travel cap: a teleport
    steps(1);
    EXPECT_NEAR(o.transform().position().x, 30, 1e-4f);
}

TEST_F(BodyTest, DisabledBodyOrInactiveObjectStaysPutAndLeavesQueries) {
    Object& o = make("Sleeper", {0, 10});
    auto& rb = body(o);
    box(o, {1, 1});
    w.flush();
    rb.setEnabled(false);
    steps(10);
    EXPECT_FLOAT_EQ(o.transform().position().y, 10);
    // The query point is the centre of the box, so a null result means the collider has left the
    // world and not just that the body stopped.
    EXPECT_EQ(physics2d::overlapCircle({0, 10}, 0.1f), nullptr);
    rb.setEnabled(true);
    // No step comes between, so enabling must bring the collider back at once.
    EXPECT_NE(physics2d::overlapCircle({0, 10}, 0.1f), nullptr);
    o.setActive(false);
    steps(10);
    EXPECT_FLOAT_EQ(o.transform().position().y, 10);
    EXPECT_EQ(physics2d::overlapCircle({0, 10}, 0.1f), nullptr);
    // The body has to take up the transform's new place on activation; with its old one, x would
    // come back as 0.
    o.transform().setPosition({5, 10, 0});  // moved while inactive
    o.setActive(true);
    steps(1);
    EXPECT_LT(o.transform().position().y, 10);
    EXPECT_FLOAT_EQ(rb.position().x, 5);
}

TEST_F(BodyTest, RotationIsWrittenBackWithoutLosingTheYaw) {
    Object& o = make("Spinner", {0, 10});
    o.transform().setEulerAngles({0, 180, 0});  // facing left
    auto& rb = body(o);
    // Rotation has to be free for the spin to show, and gravity is switched off so that only the
    // spin acts.
    rb.freezeRotation = false;
    rb.gravityScale = 0;
    box(o, {1, 1});
    w.flush();
    b2(rb)->SetAngularVelocity(b2_pi / 2);  // 90°/s
    // 25 steps are 0.5 s, so a quarter turn a second gives 45 degrees.
    steps(25);
    Vec3 e = o.transform().eulerAngles();
    // Physics turns the body about z only, so writing that angle back must leave the 180 about y
    // as it was.
    EXPECT_FLOAT_EQ(e.y, 180);
    EXPECT_NEAR(e.z, 45, 0.1f);
}

TEST_F(BodyTest, SameCreationOrderGivesBitIdenticalResults) {
    auto run = [](float out[4]) {
        // A new world for each run, so both start from the same state and create their bodies in
        // the same order.
        World world;
        auto add = [&](const char* name, Vec2 at, BodyType t, Vec2 size) {
            Object& o = world.createObject(name);
            o.transform().setPosition({at.x, at.y, 0});
            auto& rb = o.add<Rigidbody2D>();
            rb.bodyType = t;
            rb.freezeRotation = false;
            o.add<BoxCollider2D>().size = size;
            return &o;
        };
        add("Ground", {0, -0.5f}, BodyType::Static, {40, 1});
        Object* a = add("A", {0.2f, 3}, BodyType::Dynamic, {1, 1});
        // Placed above A and half a unit to the side, so B lands on it off centre and the result
        // depends on contacts and rotation, not on free fall alone.
        Object* b = add("B", {0.7f, 5}, BodyType::Dynamic, {1, 2});
        world.flush();
        for (int i = 0; i < 120; ++i) world.step(0.02f);
        out[0] = a->transform().position().x, out[1] = a->transform().position().y;
        out[2] = b->transform().position().x, out[3] = b->transform().eulerAngles().z;
    };
    float first[4], second[4];
    run(first);
    run(second);
    // Compares with no tolerance, since the smallest difference would show that a run depends on
    // something other than its input.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(first[i], second[i]) << i;
}

}  // namespace
}  // namespace ff::test
