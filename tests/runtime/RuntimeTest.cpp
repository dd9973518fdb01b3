// The runtime's promises: callback order, routines, scheduled calls, checked references, scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene.h"

using namespace ff;

namespace {

// The tests drive a World by hand and check when its behaviours are called. Recorder appends each
// hook it receives to gCalls, and a test clears that log between phases so that a comparison
// covers one phase. The usual path is to create objects, flush to awake them, then step frames.
// Destroys and scene loads asked for outside a frame act at once, while those asked for during an
// update wait for the end of the frame. Further behaviours probe routines, calls by name and
// references that empty themselves, and the last test checks transform arithmetic.
std::vector<std::string> gCalls;

// Each hook logs the id and the hook's name, so one shared log shows the order both between
// objects and between hooks.
class Recorder : public Behaviour {
public:
    std::string id;
    void awake() override { gCalls.push_back(id + ".awake"); }
    void onEnable() override { gCalls.push_back(id + ".enable"); }
    void start() override { gCalls.push_back(id + ".start"); }
    void fixedUpdate() override { gCalls.push_back(id + ".fixed"); }
    void update() override { gCalls.push_back(id + ".update"); }
    void lateUpdate() override { gCalls.push_back(id + ".late"); }
    void onDisable() override { gCalls.push_back(id + ".disable"); }
    void onDestroy() override { gCalls.push_back(id + ".destroy"); }
    void Ping() { gCalls.push_back(id + ".Ping"); }
    // Lists Ping so that invoke, isInvoking and cancelInvoke can find it from the string "Ping".
    FF_METHODS(FF_METHOD(Recorder, Ping))
};

// The id is set after add() returns. That is early enough because awake waits for a flush or an
// activation, so even the first log entry carries the id.
Recorder& addRecorder(Object& o, std::string id) {
    auto& r = o.add<Recorder>();
    r.id = std::move(id);
    return r;
}

class RuntimeTest : public ::testing::Test {
protected:
    // The log is global and outlives each fixture, so entries from an earlier test would otherwise
    // leak into this one.
    void SetUp() override { gCalls.clear(); }
    World world;
};

TEST_F(RuntimeTest, LifecycleOrderOverFramesAndDestruction) {
    Object& a = world.createObject("a");
    addRecorder(a, "A");
    Object& child = world.createObject("child", &a.transform());
    addRecorder(child, "C");
    world.flush();
    // Awake and enable run as a pair for one behaviour before the next is reached, and the parent
    // comes before the child.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.awake", "A.enable", "C.awake", "C.enable"}));

    gCalls.clear();
    world.step(0.02f);  // exactly one physics step
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.start", "C.start", "A.fixed", "C.fixed", "A.update", "C.update",
                                                "A.late", "C.late"}));

    gCalls.clear();
    world.step(0.01f);  // no physics step this frame
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.update", "C.update", "A.late", "C.late"}));

    gCalls.clear();
    // A plain reference to the child would dangle after the destroy; the Ref can still be asked
    // whether its object exists.
    Ref<Object> childRef(child);
    world.destroy(a);  // outside a frame: takes effect at once, children with it
    // The whole subtree is disabled before the first onDestroy runs, so a destroy hook sees its
    // relatives already disabled.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.disable", "C.disable", "A.destroy", "C.destroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(world.objects().empty());
}

TEST_F(RuntimeTest, DeactivationAndDisableCallHooksOnceAndInactiveObjectsWaitToAwake) {
    Object& a = world.createObject("a");
    a.setActive(false);
    Recorder& r = addRecorder(a, "A");
    world.step();
    EXPECT_TRUE(gCalls.empty()) << "an inactive object is not awoken";

    a.setActive(true);
    // Activation awakes the behaviour inside setActive itself, with no flush or step in between.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.awake", "A.enable"}));
    gCalls.clear();
    r.setEnabled(false);
    r.setEnabled(false);
    a.setActive(false);  // already disabled: no second onDisable
    a.setActive(true);   // still disabled: no onEnable
    r.setEnabled(true);
    // Five calls leave two entries: the first disable and the last enable. No start appears
    // because no frame has run since the awake.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A.disable", "A.enable"}));
}

TEST_F(RuntimeTest, DestroyInsideAFrameWaitsForTheEndOfTheFrame) {
    Object& a = world.createObject("a");
    addRecorder(a, "A");
    Object& b = world.createObject("b");
    // It sits on a different object from its victim, so its fields can still be read after the
    // step.
    struct Killer : Behaviour {
        Ref<Object> victim;
        bool sawAlive = false;
        void update() override {
            if (victim) {
                world().destroy(*victim);
                sawAlive = bool(victim);  // still there until the frame ends
            }
        }
    };
    auto& k = b.add<Killer>();
    k.victim = Ref<Object>(a);
    world.step();
    EXPECT_TRUE(k.sawAlive);
    EXPECT_FALSE(k.victim);
}

// The number of marks shows how far the routine got: one means it is held at the first wait, four
// means it ran to its end.
class Waiter : public Behaviour {
public:
    std::vector<double> marks;
    Routine run() {
        marks.push_back(world().time());
        co_await wait(0.3f);
        marks.push_back(world().time());
        co_await nextFrame();
        marks.push_back(world().time());
        co_await wait(0.3f);
        marks.push_back(world().time());
    }
};

TEST_F(RuntimeTest, RoutineWaitsSecondsAndFrames) {
    Object& o = world.createObject("o");
    auto& w = o.add<Waiter>();
    world.flush();
    w.startRoutine(w.run());
    ASSERT_EQ(w.marks.size(), 1u) << "starting runs up to the first wait";
    world.stepSeconds(1.0f);
    ASSERT_EQ(w.marks.size(), 4u);
    // The routine starts at time 0. The first wait ends at 0.3, the next frame adds 1/60 for about
    // 0.3167, and the second wait ends near 0.6167. The tolerance is far below one frame, so a
    // resume that comes a frame late fails.
    EXPECT_NEAR(w.marks[1], 0.3, 1e-4);
    EXPECT_NEAR(w.marks[2], 0.3 + 1.0 / 60, 1e-4);
    EXPECT_NEAR(w.marks[3], 0.6 + 1.0 / 60, 1e-4);
}

TEST_F(RuntimeTest, RoutinesEndOnDeactivateDestroyAndStop) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; all they need
        // arrives as arguments.
        void (*end)(World&, Object&, Waiter&, uint64_t);
    };
    const Case cases[] = {
        {"deactivate", [](World&, Object& o, Waiter&, uint64_t) { o.setActive(false); }},
        {"deactivate parent",
         [](World& w, Object& o, Waiter&, uint64_t) {
             // The parent is attached after the routine has started, and the object's own active
             // flag is left alone, so only the inherited state can end the routine.
             Object& p = w.createObject("p");
             o.transform().setParent(&p.transform());
             p.setActive(false);
         }},
        {"destroy", [](World& w, Object& o, Waiter&, uint64_t) { w.destroy(o); }},
        {"stop by id", [](World&, Object&, Waiter& b, uint64_t id) { b.stopRoutine(id); }},
        {"stop all", [](World&, Object&, Waiter& b, uint64_t) { b.stopAllRoutines(); }},
    };
    for (const Case& c : cases) {
        // Each case gets its own world, so objects and time from one way of ending do not reach
        // the next.
        World w;
        Object& o = w.createObject("o");
        auto& b = o.add<Waiter>();
        w.flush();
        // After the destroy case b refers to a dead behaviour, and this Ref is how the loop finds
        // out before touching it.
        Ref<Waiter> ref(b);
        uint64_t id = b.startRoutine(b.run());
        c.end(w, o, b, id);
        if (!ref) {
            w.stepSeconds(1.0f);
            continue;  // destroyed: nothing to look at, and ASan would catch a resume
        }
        // Everything is switched on again and given a full second. A routine that was merely
        // paused would now resume and add a second mark; an ended one stays at one.
        o.setActive(true);
        // The parent case needs this as well, since the object stays inactive in effect while its
        // parent is off.
        if (Transform* p = o.transform().parent()) p->object().setActive(true);
        w.stepSeconds(1.0f);
        EXPECT_EQ(b.marks.size(), 1u) << c.name;
    }
}

TEST_F(RuntimeTest, ScheduledCallsRunByNameAndCancelByName) {
    Object& o = world.createObject("o");
    auto& r = addRecorder(o, "R");
    world.flush();
    world.step();
    gCalls.clear();
    // Two calls wait under one name, due at 0.5 and 0.2 seconds. After 0.3 seconds only the
    // shorter has run, so the cancel has the other to remove.
    r.invoke("Ping", 0.5f);
    r.invoke("Ping", 0.2f);
    EXPECT_TRUE(r.isInvoking("Ping"));
    world.stepSeconds(0.3f);
    // The log also holds the update and late entries of each frame, so the test counts Ping
    // instead of comparing the whole list.
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "R.Ping"), 1);
    r.cancelInvoke("Ping");
    EXPECT_FALSE(r.isInvoking("Ping"));
    // This goes well past the 0.5 second mark, so a call that survived the cancel would raise the
    // count to 2.
    world.stepSeconds(1.0f);
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "R.Ping"), 1);

    r.invoke("Ping", 0.1f);
    world.destroy(o);
    world.stepSeconds(0.5f);  // ends with the object; ASan would report a call on it
    EXPECT_EQ(std::count(gCalls.begin(), gCalls.end(), "R.Ping"), 1);
}

TEST_F(RuntimeTest, OnDestroyThatDestroysAnAncestorOrItselfAgainIsSafe) {
    // Its onDestroy asks for two more destroys: one of another object, possibly an ancestor, and
    // one of the object already being destroyed. Neither may recurse without end or destroy twice.
    struct Chain : Behaviour {
        Ref<Object> also;
        int destroyed = 0;
        void onDestroy() override {
            ++destroyed;
            if (also) world().destroy(*also);
            world().destroy(object());
        }
    };
    // The same chain runs through both paths: the immediate destroy outside a frame and the
    // delayed one requested from an update.
    for (bool inFrame : {false, true}) {
        World w;
        Object& root = w.createObject("root");
        Object& mid = w.createObject("mid", &root.transform());
        Object& leaf = w.createObject("leaf", &mid.transform());
        auto& c = leaf.add<Chain>();
        c.also = Ref<Object>(root);
        Object& other = w.createObject("other");
        auto& o = other.add<Chain>();
        // Destroying other leads to mid, which takes leaf with it, and leaf's onDestroy then asks
        // for root, the ancestor of both. The chain thus climbs back above the subtree being
        // destroyed.
        o.also = Ref<Object>(mid);
        w.flush();
        Ref<Chain> leafRef(c), otherRef(o);
        if (inFrame) {
            struct Trigger : Behaviour {
                Ref<Object> target;
                void update() override {
                    if (target) world().destroy(*target);
                }
            };
            w.createObject("t").add<Trigger>().target = Ref<Object>(other);
            w.step();
        } else {
            w.destroy(other);
        }
        EXPECT_FALSE(leafRef);
        EXPECT_FALSE(otherRef);
        EXPECT_EQ(w.find("root"), nullptr);
        // One more frame runs over what is left, so an entry still pointing at a destroyed
        // behaviour would be used here.
        w.step();
    }
}

TEST_F(RuntimeTest, StaticRefReadsEmptyAfterDestruction) {
    // A static outlives the world and its objects, so it must read as empty by itself when the
    // target goes.
    static Ref<Recorder> instance;
    Object& o = world.createObject("o");
    instance = Ref<Recorder>(addRecorder(o, "S"));
    world.flush();
    EXPECT_TRUE(instance);
    world.destroy(o);
    EXPECT_FALSE(instance);
    EXPECT_EQ(instance.get(), nullptr);
}

class Manager : public Behaviour {
public:
    static inline Ref<Manager> inst;
    static inline int made = 0;
    void awake() override {
        ++made;
        // A later copy finds inst already set and destroys its own object. The early return keeps
        // it from replacing inst or marking itself to survive loads.
        if (inst && inst.get() != this) {
            world().destroy(object());
            return;
        }
        inst = Ref<Manager>(this);
        world().dontDestroyOnLoad(object());
    }
};

TEST_F(RuntimeTest, SurvivorsKeepAcrossSceneLoadsAndDuplicatesDestroyThemselves) {
    // Both statics outlive a test run, so a repeated run would otherwise start with an old count.
    Manager::inst.reset();
    Manager::made = 0;
    registerScene("TestSceneA", [](World& w) {
        w.createObject("mgr").add<Manager>();
        w.createObject("thing");
    });
    registerScene("TestSceneB", [](World& w) {
        w.createObject("mgr").add<Manager>();
        w.createObject("other");
    });
    world.loadScene("TestSceneA");
    // No step is needed: outside a frame the load builds the scene and awakes its behaviours
    // before returning.
    Manager* first = Manager::inst.get();
    ASSERT_NE(first, nullptr);
    world.loadScene("TestSceneB");
    world.step();
    EXPECT_EQ(world.sceneName(), "TestSceneB");
    // Two were made, so the copy in the second scene did awake; the checks below show that it then
    // removed itself and the first remained.
    EXPECT_EQ(Manager::made, 2);
    EXPECT_EQ(Manager::inst.get(), first);
    EXPECT_EQ(world.find("thing"), nullptr);
    EXPECT_NE(world.find("other"), nullptr);
    int managers = 0;
    for (auto& o : world.objects()) managers += o->get<Manager>() != nullptr;
    EXPECT_EQ(managers, 1);
}

TEST_F(RuntimeTest, SceneLoadRequestedInAFrameHappensAtItsEnd) {
    registerScene("TestSceneC", [](World& w) { w.createObject("c"); });
    Object& o = world.createObject("loader");
    struct Loader : Behaviour {
        bool stillOld = false;
        void update() override {
            world().loadScene("TestSceneC");
            stillOld = world().find("loader") != nullptr;
        }
    };
    auto& l = o.add<Loader>();
    Ref<Loader> ref(l);
    world.step();
    // The loader was not marked to survive, so its emptied Ref shows that the old scene was
    // cleared within the same step.
    EXPECT_FALSE(ref);
    EXPECT_NE(world.find("c"), nullptr);
}

TEST(TransformTest, YawMirrorsChildrenAndEulerRoundTrips) {
    World w;
    Object& p = w.createObject("p");
    Object& c = w.createObject("c", &p.transform());
    c.transform().setLocalPosition({1, 2, 0});
    p.transform().setPosition({10, 0, 0});
    p.transform().setEulerAngles({0, 180, 0});
    // A half turn about y takes the local offset (1, 2, 0) to (-1, 2, 0). Adding the parent's (10,
    // 0, 0) gives (9, 2, 0).
    Vec3 cp = c.transform().position();
    EXPECT_NEAR(cp.x, 9, 1e-5);
    EXPECT_NEAR(cp.y, 2, 1e-5);
    Vec3 e = p.transform().eulerAngles();
    EXPECT_NEAR(e.x, 0, 1e-4);
    EXPECT_NEAR(e.y, 180, 1e-4);
    EXPECT_NEAR(e.z, 0, 1e-4);

    const Vec3 angles[] = {{0, 0, 0}, {0, 110, 0}, {0, 250, 0}, {30, 45, 60}, {0, 0, 270}, {10, 200, 5}};
    for (Vec3 a : angles) {
        // Different angle triples can describe one rotation, so the result is turned back into a
        // quaternion and compared there, not angle by angle.
        Vec3 r = Quat::fromEuler(a).euler();
        Quat q1 = Quat::fromEuler(a), q2 = Quat::fromEuler(r);
        float dot = q1.w * q2.w + q1.x * q2.x + q1.y * q2.y + q1.z * q2.z;
        // A quaternion and its negative are the same rotation, so a dot product of -1 matches as
        // well as 1.
        EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4) << a.x << "," << a.y << "," << a.z;
    }

    // Re-parenting keeps the world pose; translate in world space ignores the rotation.
    c.transform().setParent(nullptr);
    EXPECT_NEAR(c.transform().position().x, 9, 1e-5);
    p.transform().translate({2, 0, 0}, Space::World);
    // The parent still faces backwards, so a move of 2 along its own x would end at 8; in world
    // space it ends at 12.
    EXPECT_NEAR(p.transform().position().x, 12, 1e-5);
}

}  // namespace
