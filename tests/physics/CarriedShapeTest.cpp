// A collider on a child of a body is carried by the body's moves without its shape being rebuilt; these
// cases change something else in the same step as the move and check that the shape still follows.
#include "tests/physics/PhysicsFixture.h"

namespace ff::test {
namespace {

// Hangs a trigger box two units to the side of a body, below an object in between or below a
// holder above the body, then edits one link of that chain and probes the world with tiny circles
// to find where the box ended up. Each CarriedCase supplies one change with the centre and half
// width it should lead to. Edits are made first and a step is run after them, before the probes
// are read.
struct CarriedCase {
    // Also becomes the suffix of the generated test name, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    // Applied in the same frame as the body's move; `body`, `mid` (between) and `side` (the collider's).
    void (*change)(Transform& body, Transform& mid, Transform& side);
    float expectX;  // the side box's centre relative to the body after the change (units)
    // Half the box's extent along x after the change; the box starts 1 wide, so 0.5 means its
    // width is untouched.
    float expectHalfWidth;
    friend void PrintTo(const CarriedCase& c, std::ostream* os) { *os << c.name; }
};

class CarriedShapeTest : public PhysicsTest, public ::testing::WithParamInterface<CarriedCase> {};

// Three plain carries, one carry together with the change, then one more carry: a shape that loses
// track only once altered is told apart from one that never followed.
TEST_P(CarriedShapeTest, ShapeFollowsTheBodyAndWhatChangedBelowIt) {
    const CarriedCase& k = GetParam();
    Object& carrier = make("Carrier", {0, 5});
    body(carrier).gravityScale = 0;
    box(carrier, {0.5f, 0.5f});
    Object& mid = w.createObject("Mid", &carrier.transform());
    Object& side = w.createObject("Side", &mid.transform());
    // The object between stays at the carrier's place, so the box spans 1.5 to 2.5 to its right,
    // clear of the carrier's own box, which ends at 0.25.
    side.transform().setLocalPosition({2, 0, 0});
    auto& sideBox = box(side, {1, 1}, true);
    w.flush();
    steps(2);
    // The side box is a trigger, so the last argument must be true for the probe to find it.
    auto at = [&](float x) { return physics2d::overlapCircle({x, 5}, 0.01f, 0xFFFFFFFFu, true); };
    for (int frame = 1; frame <= 3; ++frame) {
        // A plain carry first: the shape must be where the body took it.
        carrier.transform().translate({1, 0, 0}, Space::World);
        steps(1);
        float bx = carrier.transform().position().x;
        // A shape left one step behind would be centred at bx + 1 and end at bx + 1.5, so this
        // probe would miss it.
        ASSERT_EQ(at(bx + 2), &sideBox) << "frame " << frame;
        ASSERT_EQ(at(bx + 2 + 0.6f), nullptr) << "frame " << frame;
    }
    carrier.transform().translate({1, 0, 0}, Space::World);
    k.change(carrier.transform(), mid.transform(), side.transform());
    steps(1);
    float bx = carrier.transform().position().x;
    // The probes sit 0.05 to either side of each edge, more than their 0.01 radius. With a half
    // width of 1.5 the outer left one lands at bx + 0.45, still clear of the carrier's own box.
    float inside = k.expectHalfWidth - 0.05f, outside = k.expectHalfWidth + 0.05f;
    EXPECT_EQ(at(bx + k.expectX), &sideBox);
    EXPECT_EQ(at(bx + k.expectX + inside), &sideBox);
    EXPECT_EQ(at(bx + k.expectX - inside), &sideBox);
    EXPECT_EQ(at(bx + k.expectX + outside), nullptr);
    EXPECT_EQ(at(bx + k.expectX - outside), nullptr);
    // And carried on from there.
    carrier.transform().translate({1, 0, 0}, Space::World);
    steps(1);
    EXPECT_EQ(at(carrier.transform().position().x + k.expectX), &sideBox);
}

// The carrier sits at the holder's origin, so turning or scaling the holder leaves the carrier at
// (0, 5); a check of the body's position alone would see no change.
TEST_F(PhysicsTest, ShapeFollowsWhenAnObjectAboveTheBodyTurnsOrScales) {
    Object& holder = make("Holder", {0, 5});
    Object& carrier = make("Carrier", {0, 5}, &holder.transform());
    body(carrier, BodyType::Kinematic);
    Object& side = w.createObject("Side", &carrier.transform());
    side.transform().setLocalPosition({2, 0, 0});
    auto& sideBox = box(side, {1, 1}, true);
    w.flush();
    steps(2);
    auto at = [&](float x) { return physics2d::overlapCircle({x, 5}, 0.01f, 0xFFFFFFFFu, true); };
    ASSERT_EQ(at(2), &sideBox);
    holder.transform().setEulerAngles({0, 180, 0});  // the whole group faces the other way
    steps(1);
    EXPECT_EQ(at(-2), &sideBox);
    EXPECT_EQ(at(2), nullptr);
    // The scale acts on the turned group: the offset goes from -2 to -4 and the box spans -5 to
    // -3. At its old width it would end at -4.5 and the probe at -4.9 would miss.
    holder.transform().setLocalScale({2, 1, 1});
    steps(1);
    EXPECT_EQ(at(-4), &sideBox);
    EXPECT_EQ(at(-4.9f), &sideBox);  // 2 wide now
    EXPECT_EQ(at(-2), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Changes, CarriedShapeTest,
                         ::testing::Values(CarriedCase{"NothingElse", [](Transform&, Transform&, Transform&) {}, 2,
                                                       0.5f},
                                           CarriedCase{"ColliderMovedLocally",
                                                       [](Transform&, Transform&, Transform& s) {
                                                           s.setLocalPosition({3, 0, 0});
                                                       },
                                                       3, 0.5f},
                                           CarriedCase{"ObjectBetweenMoved",
                                                       [](Transform&, Transform& m, Transform&) {
                                                           // -1 here plus the box's own 2 gives 1.
                                                           m.setLocalPosition({-1, 0, 0});
                                                       },
                                                       1, 0.5f},
                                           CarriedCase{"BodyTurnedAround",
                                                       [](Transform& b, Transform&, Transform&) {
                                                           // Half a turn about y mirrors x, taking 2 to -2.
                                                           b.setEulerAngles({0, 180, 0});
                                                       },
                                                       -2, 0.5f},
                                           CarriedCase{"BodyScaled",
                                                       [](Transform& b, Transform&, Transform&) {
                                                           // The body's scale reaches both the offset, 2 * 2 =
                                                           // 4, and the half width, 0.5 * 2 = 1.
                                                           b.setLocalScale({2, 1, 1});
                                                       },
                                                       4, 1.0f},
                                           CarriedCase{"ColliderScaled",
                                                       [](Transform&, Transform&, Transform& s) {
                                                           // An object's own scale does not shift its own
                                                           // position, so only the half width grows, 0.5 * 3 =
                                                           // 1.5.
                                                           s.setLocalScale({3, 1, 1});
                                                       },
                                                       2, 1.5f}),
                         [](const ::testing::TestParamInfo<CarriedCase>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace ff::test
