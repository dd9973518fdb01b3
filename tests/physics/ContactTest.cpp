// Trigger and collision callbacks: buffered during the step, dispatched after it to both sides.
#include <algorithm>

#include "tests/physics/PhysicsFixture.h"

namespace ff::test {
namespace {

using ::testing::ElementsAre;
using ContactTest = PhysicsTest;

int count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

// A fast body crossing a sensor: exactly one begin and one end, whatever the speed under the cap.
class SensorCrossingTest : public PhysicsTest, public ::testing::WithParamInterface<float> {};

TEST_P(SensorCrossingTest, OneEnterAndOneExitOnBothSides) {
    const float speed = GetParam();  // units/s; 95 is 1.9 units a step, just under Box2D's cap of 2
    Object& zone = make("Zone", {0, 0});
    box(zone, {2, 4}, /*trigger=*/true);
    auto& zoneLog = zone.add<ContactLog>();
    Object& runner = make("Runner", {-10, 0});
    auto& rb = body(runner);
    rb.gravityScale = 0;
    circle(runner, 0.25f);
    auto& runnerLog = runner.add<ContactLog>();
    w.flush();
    rb.setVelocity({speed, 0});
    steps(static_cast<int>(20 / speed / kDt) + 5);
    ASSERT_GT(runner.transform().position().x, 2);
    EXPECT_THAT(zoneLog.events, ElementsAre("trigger+ Runner", "trigger- Runner"));
    EXPECT_THAT(runnerLog.events, ElementsAre("trigger+ Zone", "trigger- Zone"));
}

INSTANTIATE_TEST_SUITE_P(Speeds, SensorCrossingTest, ::testing::Values(5.0f, 40.0f, 95.0f));

TEST_F(ContactTest, BoxLandingOnGroundAndLeavingIt) {
    Object& g = ground();
    auto& groundLog = g.add<ContactLog>();
    Object& o = make("Crate", {0, 2});
    auto& rb = body(o, BodyType::Dynamic, 3);
    box(o, {1, 1});
    auto& crateLog = o.add<ContactLog>();
    w.flush();
    steps(60);
    ASSERT_THAT(crateLog.events, ElementsAre("hit+ Ground"));
    ASSERT_THAT(groundLog.events, ElementsAre("hit+ Crate"));
    const Collision2D& mine = crateLog.hits[0];
    EXPECT_EQ(mine.otherCollider, o.get<Collider2D>());
    EXPECT_EQ(mine.rigidbody, nullptr);     // the ground has no Rigidbody2D
    EXPECT_NEAR(mine.normal.y, -1, 1e-4f);  // from the crate towards the ground
    EXPECT_GT(mine.relativeVelocity.y, 5);  // the crate came down fast
    const Collision2D& theirs = groundLog.hits[0];
    EXPECT_EQ(theirs.rigidbody, &rb);
    EXPECT_NEAR(theirs.normal.y, 1, 1e-4f);

    rb.setVelocity({0, 20});
    steps(10);
    EXPECT_THAT(crateLog.events, ElementsAre("hit+ Ground", "hit- Ground"));
    EXPECT_THAT(groundLog.events, ElementsAre("hit+ Crate", "hit- Crate"));
}

// Destroys whatever enters; spawns one newcomer the first time.
class Destroyer : public Behaviour {
public:
    bool spawned = false;
    void onTriggerEnter2D(Collider2D& other) override {
        world().destroy(other.object());
        if (spawned) return;
        spawned = true;
        Object& o = world().createObject("Newcomer");
        o.transform().setPosition({0, 0, 0});
        o.add<Rigidbody2D>().gravityScale = 0;
        o.add<CircleCollider2D>().radius = 0.3f;
        world().flush();  // bodies are made here, after the step: never inside it
    }
};

// Destroys its own object on the first contact.
class SelfDestroyer : public Behaviour {
public:
    void onTriggerEnter2D(Collider2D&) override { world().destroy(object()); }
};

TEST_F(ContactTest, CallbacksThatDestroyAndCreateAreSafe) {
    Object& zone = make("Zone", {0, 0});
    box(zone, {3, 3}, true);
    zone.add<Destroyer>();
    Object& witness = make("Witness", {0, 0});
    box(witness, {3, 3}, true);
    auto& witnessLog = witness.add<ContactLog>();
    for (const char* name : {"A", "B"}) {
        Object& r = make(name, {0, name[0] == 'A' ? 0.5f : -0.5f});
        body(r).gravityScale = 0;
        circle(r, 0.4f);
        r.add<ContactLog>();
        r.add<SelfDestroyer>();
    }
    w.flush();
    steps(5);
    EXPECT_EQ(w.find("A"), nullptr);
    EXPECT_EQ(w.find("B"), nullptr);
    EXPECT_EQ(w.find("Newcomer"), nullptr);  // entered the next step and was destroyed in turn
    // The witness saw each arrive, and each leave as it was destroyed.
    for (const char* name : {"A", "B", "Newcomer"}) {
        EXPECT_EQ(count(witnessLog.events, std::string("trigger+ ") + name), 1) << name;
        EXPECT_EQ(count(witnessLog.events, std::string("trigger- ") + name), 1) << name;
    }
    steps(5);
    EXPECT_EQ(witnessLog.events.size(), 6u);
}

TEST_F(ContactTest, DestroyedWhileTouchingTellsTheOtherSideAtOnce) {
    Object& zone = make("Zone", {0, 0});
    box(zone, {3, 3}, true);
    auto& zoneLog = zone.add<ContactLog>();
    Object& o = make("Visitor", {0, 0});
    body(o).gravityScale = 0;
    box(o, {1, 1});
    w.flush();
    steps(1);
    ASSERT_THAT(zoneLog.events, ElementsAre("trigger+ Visitor"));
    w.destroy(o);  // outside a frame: takes effect now
    EXPECT_THAT(zoneLog.events, ElementsAre("trigger+ Visitor", "trigger- Visitor"));
    steps(3);
    EXPECT_EQ(zoneLog.events.size(), 2u);
}

// On exit, destroys another object that has colliders of its own.
class ExitDestroyer : public Behaviour {
public:
    Ref<Object> target;
    int exits = 0;
    void onTriggerExit2D(Collider2D&) override {
        ++exits;
        if (Object* t = target.get()) world().destroy(*t);
    }
};

TEST_F(ContactTest, ExitHeardDuringDestructionMayDestroyMore) {
    Object& zone = make("Zone", {0, 0});
    box(zone, {3, 3}, true);
    auto& zoneHook = zone.add<ExitDestroyer>();
    Object& bystander = make("Bystander", {0, 0});
    body(bystander).gravityScale = 0;
    box(bystander, {1, 1});
    zoneHook.target = Ref<Object>(bystander);
    Object& o = make("Visitor", {0.5f, 0});
    body(o).gravityScale = 0;
    box(o, {1, 1});
    w.flush();
    steps(1);
    w.destroy(o);  // its exit destroys the bystander, whose own exit then reaches the zone
    EXPECT_EQ(w.find("Bystander"), nullptr);
    EXPECT_EQ(zoneHook.exits, 2);
    steps(2);
    EXPECT_EQ(zoneHook.exits, 2);
}

TEST_F(ContactTest, DeactivatedOrDisabledColliderExitsAndReturns) {
    Object& zone = make("Zone", {0, 0});
    box(zone, {3, 3}, true);
    auto& zoneLog = zone.add<ContactLog>();
    Object& o = make("Visitor", {0, 0});
    body(o).gravityScale = 0;
    auto& col = box(o, {1, 1});
    auto& visitorLog = o.add<ContactLog>();
    w.flush();
    steps(1);
    o.setActive(false);
    steps(1);
    EXPECT_THAT(zoneLog.events, ElementsAre("trigger+ Visitor", "trigger- Visitor"));
    EXPECT_THAT(visitorLog.events, ElementsAre("trigger+ Zone"));  // inactive behaviours hear nothing
    o.setActive(true);
    steps(1);
    col.setEnabled(false);
    steps(1);
    col.setEnabled(true);
    steps(1);
    EXPECT_THAT(zoneLog.events, ElementsAre("trigger+ Visitor", "trigger- Visitor", "trigger+ Visitor",
                                            "trigger- Visitor", "trigger+ Visitor"));
}

TEST_F(ContactTest, SwitchingKinematicAndBackInsideATriggerIsNoExit) {
    // The dash: a moment of kinematic body inside an enemy's detection zone (a trigger on its body).
    Object& enemy = make("Enemy", {0, 0});
    body(enemy).gravityScale = 0;
    circle(enemy, 3, true);
    auto& zoneLog = enemy.add<ContactLog>();
    Object& p = make("Player", {1, 0});
    auto& rb = body(p);
    rb.gravityScale = 0;
    box(p, {1, 2});
    w.flush();
    steps(2);
    rb.setKinematic(true);
    steps(3);
    rb.setKinematic(false);
    steps(3);
    EXPECT_THAT(zoneLog.events, ElementsAre("trigger+ Player"));
}

TEST_F(ContactTest, ChildColliderReportsToItsBodysObject) {
    Object& hero = make("Hero", {0, 5});
    auto& rb = body(hero);
    rb.gravityScale = 0;
    box(hero, {1, 2});
    auto& heroLog = hero.add<ContactLog>();
    Object& fist = make("Fist", {1.5f, 5}, &hero.transform());
    auto& fistBox = box(fist, {0.5f, 0.5f}, true);
    Object& dummy = make("Dummy", {1.5f, 5});
    box(dummy, {0.5f, 2});
    auto& dummyLog = dummy.add<ContactLog>();
    w.flush();
    EXPECT_EQ(fistBox.attachedRigidbody(), &rb);
    steps(1);
    EXPECT_THAT(heroLog.events, ElementsAre("trigger+ Dummy"));
    EXPECT_THAT(dummyLog.events, ElementsAre("trigger+ Fist"));
}

TEST_F(ContactTest, RemovingTheRigidbodyLeavesItsCollidersStatic) {
    Object& o = make("Crate", {0, 5});
    auto& rb = body(o);
    auto& col = box(o, {1, 1});
    w.flush();
    w.destroy(rb);
    EXPECT_EQ(col.attachedRigidbody(), nullptr);
    steps(10);
    EXPECT_FLOAT_EQ(o.transform().position().y, 5);
    EXPECT_EQ(physics2d::overlapCircle({0, 5}, 0.1f), &col);
}

}  // namespace
}  // namespace ff::test
