// The per-frame passes visit only the behaviours that ask for a hook, and the start check only those
// not started: these cases pin down that the calls and their order are what a walk over every
// behaviour in awake order gives, when hooks, enabling and activity change while a pass runs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/scene.h"

using namespace ff;

namespace {

std::vector<std::string> gLog;

class Hooked : public Behaviour {
public:
    std::string id;
    std::function<void()> onUpdate, onStart;  // what this one does to others while called
    void start() override {
        gLog.push_back(id + ".start");
        if (onStart) onStart();
    }
    void fixedUpdate() override { gLog.push_back(id + ".fixed"); }
    void update() override {
        gLog.push_back(id + ".update");
        if (onUpdate) onUpdate();
    }
    void lateUpdate() override { gLog.push_back(id + ".late"); }
    void setHookBits(uint8_t h) { setHooks(h); }
};

class HookListTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    Hooked& add(const std::string& id, uint8_t hooks, Object* on = nullptr) {
        Object& o = on ? *on : world.createObject(id);
        auto& h = o.add<Hooked>();
        h.id = id;
        h.setHookBits(hooks);
        return h;
    }
    // One frame with no physics step (0.01 s < 0.02 s), its log.
    std::vector<std::string> frame() {
        gLog.clear();
        world.step(0.01f);
        return gLog;
    }
    World world;
};

using Log = std::vector<std::string>;

TEST_F(HookListTest, HooksGainedOrDroppedDuringAPassAreCalledAsInAwakeOrder) {
    Hooked& x = add("X", 0);
    Hooked& a = add("A", Behaviour::kUpdate);
    Hooked& c = add("C", 0);
    world.flush();
    EXPECT_EQ(frame(), (Log{"X.start", "A.start", "C.start", "A.update"}));
    // A gives X (awoken before it) and C (after it) the update hook: C is reached in this pass, X in the next.
    a.onUpdate = [&] {
        x.setHookBits(Behaviour::kUpdate);
        c.setHookBits(Behaviour::kUpdate | Behaviour::kLateUpdate);
        a.onUpdate = nullptr;
    };
    EXPECT_EQ(frame(), (Log{"A.update", "C.update", "C.late"}));
    EXPECT_EQ(frame(), (Log{"X.update", "A.update", "C.update", "C.late"}));
    // Dropped during the pass by one called earlier: not called; gained back: called once a frame again.
    x.onUpdate = [&] {
        c.setHookBits(Behaviour::kLateUpdate);
        x.onUpdate = nullptr;
    };
    EXPECT_EQ(frame(), (Log{"X.update", "A.update", "C.late"}));
    c.setHookBits(Behaviour::kUpdate);
    c.setHookBits(0);
    c.setHookBits(Behaviour::kUpdate);
    EXPECT_EQ(frame(), (Log{"X.update", "A.update", "C.update"}));
    // A destroy of some other object (a sweep) leaves the lists in order.
    world.destroy(world.createObject("Gone"));
    EXPECT_EQ(frame(), (Log{"X.update", "A.update", "C.update"}));
}

TEST_F(HookListTest, StartsKeepAwakeOrderWhenSomeWaitAndWhenStartWakesOthers) {
    add("A", Behaviour::kUpdate);
    Hooked& b = add("B", Behaviour::kUpdate);
    b.setEnabled(false);
    Object& later = world.createObject("Later");
    later.setActive(false);
    add("L", Behaviour::kUpdate | Behaviour::kFixedUpdate, &later);
    Hooked& c = add("C", Behaviour::kUpdate);
    world.flush();
    // C's start activates L: L is awoken at once but starts at the next start check, after this pass.
    c.onStart = [&] { later.setActive(true); };
    EXPECT_EQ(frame(), (Log{"A.start", "C.start", "A.update", "C.update"}));
    // B waited (disabled); enabled now, it starts in its place; L's start comes at the physics step.
    b.setEnabled(true);
    gLog.clear();
    world.step(0.02f);
    EXPECT_EQ(gLog, (Log{"B.start", "L.start", "L.fixed", "A.update", "B.update", "C.update", "L.update"}));
}

TEST_F(HookListTest, DestroyedAndDeactivatedAreNotCalled) {
    Hooked& a = add("A", Behaviour::kUpdate);
    Hooked& b = add("B", Behaviour::kUpdate);
    Hooked& c = add("C", Behaviour::kUpdate);
    world.flush();
    frame();
    a.onUpdate = [&] {
        world.destroy(b);             // at the end of the frame: B still runs this once
        c.object().setActive(false);  // at once: C is skipped in this pass
        a.onUpdate = nullptr;
    };
    EXPECT_EQ(frame(), (Log{"A.update", "B.update"}));
    EXPECT_EQ(frame(), (Log{"A.update"}));
    c.object().setActive(true);
    EXPECT_EQ(frame(), (Log{"A.update", "C.update"}));
}

}  // namespace
