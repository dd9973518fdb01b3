// The move, scale and rotate helpers and the frame counter.
#include <gtest/gtest.h>

#include <string>

#include "menus/ShowFPS.h"
#include "menus/iTweenMoveHelper.h"
#include "menus/iTweenRotateHelper.h"
#include "menus/iTweenScaleHelper.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace ff {
namespace {

// Checks the move, scale and rotate helpers through enabling, disabling and replaying, and the
// frame counter over two seconds and a scene load. helperOn() builds a tagged parent with a child
// and configures the helper before the flush wakes it, since the helpers start from their fields
// and their parent's tag. The tests then step the world past the length of a tween and compare the
// transform with the expected end.
class TweenHelpersTest : public ::testing::Test {
protected:
    // A child under a parent with that tag, at local (x, y), its helper set by `setup` before it wakes.
    template <class H>
    H& helperOn(const char* parentTag, Vec3 at, void (*setup)(H&)) {
        Object& parent = world.createObject("Pack");
        // The tag is in place before the helper wakes, because the move helper treats a child of a
        // "CoinPack" differently.
        parent.setTag(parentTag);
        Object& o = world.createObject("Item", &parent.transform());
        o.transform().setLocalPosition(at);
        H& h = o.add<H>();
        // A plain function pointer, so the lambdas passed in cannot capture anything.
        setup(h);
        world.flush();
        return h;
    }
    World world;
};

TEST_F(TweenHelpersTest, MoveHelperOnEnablingPlayOnceAndTheCoinPackReset) {
    struct Case {
        const char* name;
        const char* tag;
        bool playOnce;
        iTweenMoveHelper::Direction dir;
        Vec3 afterReenable;  // local position right after the second enabling
        Vec3 end;            // where it is once the move is over
    };
    using D = iTweenMoveHelper::Direction;
    // Each item is put at (4, 4) before it is shown again. In a coin pack, move-to first snaps to
    // startPos (1, 2) and then runs to (10, 0); with playOnce it snaps but does not run again, so
    // it ends at (1, 2). Move-from jumps to (10, 0) and comes back to (4, 4), with no snap to
    // startPos even in a coin pack.
    const Case cases[] = {
        {"move-to", "Untagged", false, D::MoveTo, {4, 4, 0}, {10, 0, 0}},
        {"move-to in a coin pack", "CoinPack", false, D::MoveTo, {1, 2, 0}, {10, 0, 0}},
        {"playOnce in a coin pack", "CoinPack", true, D::MoveTo, {1, 2, 0}, {1, 2, 0}},
        {"playOnce elsewhere", "Untagged", true, D::MoveTo, {4, 4, 0}, {4, 4, 0}},
        {"move-from in a coin pack", "CoinPack", false, D::MoveFrom, {10, 0, 0}, {4, 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        world.clear();
        // The setup lambda cannot capture, so the case's values reach it through these statics.
        static D dir;
        static bool once;
        dir = c.dir;
        once = c.playOnce;
        auto& h = helperOn<iTweenMoveHelper>(c.tag, {5, 5, 7}, [](iTweenMoveHelper& m) {
            m.EndPoint = {10, 0, 99};
            m.islocal = true;
            m.time = 1;
            m.playOnce = once;
            m.toTransform = dir;
            m.startPos = {1, 2};
        });
        // Longer than the one-second move, so the first run is over before the item is placed by
        // hand.
        world.stepSeconds(1.2f);
        Transform& t = h.transform();
        t.setLocalPosition({4, 4, 0});  // wherever it is when hidden and shown again
        h.object().setActive(false);
        h.object().setActive(true);
        // Read before any step, so this sees what enabling alone has done.
        Vec3 p = t.localPosition();
        EXPECT_NEAR(p.x, c.afterReenable.x, 1e-4);
        EXPECT_NEAR(p.y, c.afterReenable.y, 1e-4);
        world.stepSeconds(1.2f);
        p = t.localPosition();
        EXPECT_NEAR(p.x, c.end.x, 1e-4);
        EXPECT_NEAR(p.y, c.end.y, 1e-4);
        // EndPoint has a z of 99, yet z stays at the 0 set by hand above.
        EXPECT_NEAR(p.z, 0, 1e-4) << "z is never driven";
    }
}

TEST_F(TweenHelpersTest, ScaleHelperRestartsFromTheCurrentScaleAndRotateHelperResets) {
    auto& s = helperOn<iTweenScaleHelper>("Untagged", {}, [](iTweenScaleHelper& h) {
        // The z of 9 must be ignored: x and y reach 2 and 3, while z stays at 1.
        h.EndPoint = {2, 3, 9};
        h.time = 0.5f;
    });
    world.stepSeconds(0.6f);
    EXPECT_NEAR(s.transform().localScale().y, 3, 1e-4);
    EXPECT_NEAR(s.transform().localScale().z, 1, 1e-4);
    s.transform().setLocalScale({1, 1, 1});
    s.object().setActive(false);
    s.object().setActive(true);
    world.stepSeconds(0.25f);
    // From 1 to 2 in 0.5 s gives 1.5 after 0.25 s; the tolerance allows for frame steps that do
    // not land exactly on the half.
    EXPECT_NEAR(s.transform().localScale().x, 1.5f, 0.05f) << "halfway from where it was";

    auto& r = helperOn<iTweenRotateHelper>("Untagged", {}, [](iTweenRotateHelper& h) {
        h.EndingRotation = {0, 0, 90};
        h.time = 0.5f;
    });
    r.transform().setEulerAngles({0, 0, 10});
    world.step();  // the first frame records 10
    r.PlayTween();
    world.stepSeconds(0.6f);
    EXPECT_NEAR(r.transform().eulerAngles().z, 90, 1e-3);
    // Goes back to the recorded 10, not to zero.
    r.ResetObj();
    EXPECT_NEAR(r.transform().eulerAngles().z, 10, 1e-3);
    r.PlayTween();
    world.stepSeconds(0.6f);
    r.object().setActive(false);
    EXPECT_NEAR(r.transform().eulerAngles().z, 10, 1e-3) << "disabling turns it back";
}

TEST_F(TweenHelpersTest, FrameCounterReadsSixtyChangesAtMostTwiceASecondAndSurvivesLoads) {
    // The scene is empty, so a counter found after the load can only be the one that survived it.
    registerScene("FpsTestEmpty", [](World&) {});
    Object& o = world.createObject("Fps");
    Text& t = o.add<Text>();
    auto& fps = o.add<ShowFPS>();
    fps.refresh = 0.5f;
    fps.m_Text = Ref<Text>(t);
    world.flush();
    int changes = 0;
    std::string last = t.text;
    // 120 frames of 1/60 s make two seconds. At one sample per 0.5 s that is four at most, and
    // with the first text five changes.
    for (int f = 0; f < 120; ++f) {
        world.step(1.0f / 60);
        if (t.text != last) ++changes;
        last = t.text;
    }
    EXPECT_EQ(t.text, "60 FPS");
    EXPECT_LE(changes, 5);  // the first frame's text, then a sample at most each half second
    world.loadScene("FpsTestEmpty");
    world.step();
    // The references taken before the load are still used here, which works only because the
    // counter's object is kept across it.
    EXPECT_TRUE(fps.alive());
    EXPECT_EQ(t.text, "60 FPS");
}

}  // namespace
}  // namespace ff
