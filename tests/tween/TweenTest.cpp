// The tween facility as behaviours use it: axes, delays, loops, leftover time, callbacks, lifetime.
#include <gtest/gtest.h>

#include <vector>

#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"

using namespace ff;

namespace {

// Each test gets its own fixture object and so its own World, which keeps tweens from one test out
// of the next. Time passes only through frames(), so a tween's progress can be worked out by
// counting steps.
class TweenTest : public ::testing::Test {
protected:
    World world;
    // The world owns the object; the reference serves only until the object is destroyed. The
    // position is set before any tween starts, so it is the start value a test reckons from.
    Object& make(const char* name, Vec3 pos = {}) {
        Object& o = world.createObject(name);
        o.transform().setPosition(pos);
        return o;
    }
    // At the default step ten frames make one second, so a 1 s tween is halfway after frames(5)
    // and must be over after frames(10).
    void frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.step(dt);
    }
};

TEST_F(TweenTest, MoveToDrivesOnlyTheGivenAxesAndLandsExactly) {
    Object& o = make("o", {1, 2, 3});
    int done = 0;
    // The callback holds done by reference, so done has to live as long as the tween can run. z is
    // not named, which leaves that axis out of the tween altogether.
    tween::moveTo(o, {.x = 5, .y = -2}, {.time = 1, .onComplete = [&] { ++done; }});
    frames(5);
    Vec3 p = o.transform().position();
    // Halfway from 1 to 5 is 3 and halfway from 2 to -2 is 0. z is compared exactly, since nothing
    // may have written to it.
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 0, 1e-4);
    EXPECT_EQ(p.z, 3);
    o.transform().setPosition({p.x, p.y, 7});  // someone else moves z: the tween leaves it alone
    frames(5);
    // An exact comparison: the last frame has to set the end values themselves, not a sum that
    // carries rounding error.
    EXPECT_EQ(o.transform().position(), (Vec3{5, -2, 7}));
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tween::isTweening(o));
    // Five more frames show that a finished tween does not report again.
    frames(5);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TheCurveShapesTheProgress) {
    Object& o = make("o");
    tween::moveTo(o, {.x = 4}, {.time = 1, .ease = EaseType::easeInQuad});
    frames(5);
    // At half time easeInQuad gives 0.25, and 0.25 * 4 = 1. A linear run would be at 2.
    EXPECT_NEAR(o.transform().position().x, 1, 1e-4);
}

TEST_F(TweenTest, DelayWaitsAndAToTweenStartsFromWhereTheObjectIsWhenItBegins) {
    Object& o = make("o");
    tween::moveTo(o, {.x = 10}, {.time = 1, .delay = 0.5f});
    frames(3);
    EXPECT_EQ(o.transform().position().x, 0);
    // Moved during the delay. The tween reads its start when the delay ends, so it runs from 4 to
    // 10 and is at 7 halfway; a start read at creation would put it at 5.
    o.transform().setPosition({4, 0, 0});
    frames(2);
    EXPECT_NEAR(o.transform().position().x, 4, 1e-4);
    frames(5);
    EXPECT_NEAR(o.transform().position().x, 7, 1e-4);
    frames(5);
    EXPECT_EQ(o.transform().position().x, 10);
}

TEST_F(TweenTest, MoveFromJumpsAtOnceAndComesBack) {
    Object& o = make("o", {1, 1, 0});
    // The given value is the start and the present one the end: y jumps to 5, waits 0.5 s, then
    // passes 3 at 1.0 s and lands on 1 at 1.5 s. Without the jump the object would show at its
    // resting place during the delay.
    tween::moveFrom(o, {.y = 5}, {.time = 1, .delay = 0.5f});
    EXPECT_EQ(o.transform().position(), (Vec3{1, 5, 0}));  // before any frame, delay or not
    frames(5);
    EXPECT_NEAR(o.transform().position().y, 5, 1e-4);
    frames(5);
    EXPECT_NEAR(o.transform().position().y, 3, 1e-4);
    frames(5);
    EXPECT_EQ(o.transform().position(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, ScaleFromGrowsBackToTheScaleItHad) {
    Object& o = make("o");
    o.transform().setLocalScale({2, 2, 2});
    tween::scaleFrom(o, {.x = 0, .y = 0}, {.time = 1});
    // z was not given, so it keeps its 2 while x and y start from 0.
    EXPECT_EQ(o.transform().localScale(), (Vec3{0, 0, 2}));
    frames(10);
    EXPECT_EQ(o.transform().localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, LoopsRestartOrPingPongAndCountTheirPlays) {
    struct Case {
        LoopType loop;
        int plays;
        float xAt15, xAt20;  // at 1.5 s and 2.0 s of 1 s plays from 0 to 1
        int callbacksAt20;
    };
    // A play is one pass over the range, so with pingPong the way back counts as the second play
    // and the object ends at 0. onComplete comes once after the last play, not after each one, and
    // never for an endless tween.
    const Case cases[] = {
        {LoopType::loop, 2, 0.5f, 1, 1},
        {LoopType::pingPong, 2, 0.5f, 0, 1},
        {LoopType::pingPong, 0, 0.5f, 0, 0},  // endless
        {LoopType::none, 5, 1, 1, 1},         // the count needs a loop mode
    };
    for (const Case& c : cases) {
        // Ten times the loop mode plus the count gives each row its own number in a failure
        // message.
        SCOPED_TRACE(static_cast<int>(c.loop) * 10 + c.plays);
        Object& o = make("o");
        int done = 0;
        tween::moveTo(o, {.x = 1}, {.time = 1, .loop = c.loop, .plays = c.plays, .onComplete = [&] { ++done; }});
        frames(15);
        EXPECT_NEAR(o.transform().position().x, c.xAt15, 1e-4);
        frames(5);
        EXPECT_NEAR(o.transform().position().x, c.xAt20, 1e-4);
        EXPECT_EQ(done, c.callbacksAt20);
        // 15 + 5 + 83 = 103 frames. The endless row has done ten plays by then and is 0.3 into the
        // eleventh, a forward one, hence the 0.3 below.
        frames(83);  // 10.3 s in all
        EXPECT_EQ(done, c.callbacksAt20);
        if (c.plays == 0) {
            EXPECT_NEAR(o.transform().position().x, 0.3f, 1e-3);
        }
        // The endless row still has a running tween whose callback refers to this round's done, so
        // its object must go before the round ends.
        world.destroy(o);
    }
}

TEST_F(TweenTest, LeftoverTimeCarriesIntoTheNextPlayAndIntoAChainedTween) {
    Object& looped = make("looped");
    tween::moveTo(looped, {.x = 1}, {.time = 1, .loop = LoopType::loop});
    Object& chained = make("chained");
    // The callback starts the y tween inside the frame in which x completes, and that frame's
    // unused time goes to the new tween.
    tween::moveTo(chained, {.x = 1}, {.time = 1, .onComplete = [&] { tween::moveTo(chained, {.y = 1}, {.time = 1}); }});
    // The fourth frame spans 0.9 to 1.2 s, and the 1 s tweens use only its first 0.1 s. If the
    // other 0.2 s were dropped, looped x and chained y would both be at 0 here, and chains would
    // drift with the frame rate.
    frames(4, 0.3f);  // 1.2 s: each ended 0.2 s into the frame
    EXPECT_NEAR(looped.transform().position().x, 0.2f, 1e-4);
    EXPECT_EQ(chained.transform().position().x, 1);
    EXPECT_NEAR(chained.transform().position().y, 0.2f, 1e-4);
    // 0.2 s carried over plus two frames of 0.3 s make 0.8 s of the y tween.
    frames(2, 0.3f);
    EXPECT_NEAR(chained.transform().position().y, 0.8f, 1e-4);
}

// Both tweens complete in the fifth frame, and a's callback cancels b while b's own is still due.
// That depends on a's callback running first, so the order in which the two are started matters
// here.
TEST_F(TweenTest, CallbacksMayCancelATweenWhoseCallbackIsDueInTheSameFrame) {
    Object& a = make("a");
    Object& b = make("b");
    int aDone = 0, bDone = 0;
    // Captured by reference, as b's tween does not exist yet when a's callback is made. It is
    // filled in below, before any frame runs.
    TweenId bId;
    tween::moveTo(a, {.x = 1}, {.time = 0.5f, .onComplete = [&] {
                                    ++aDone;
                                    tween::cancel(bId);
                                }});
    bId = tween::moveTo(b, {.x = 1}, {.time = 0.5f, .onComplete = [&] { ++bDone; }});
    frames(10);
    EXPECT_EQ(aDone, 1);
    EXPECT_EQ(bDone, 0);
}

// Destroys its own object from update() in the frame whose count equals atFrame, so that the
// destruction falls in the middle of a frame and not between two steps.
class DestroyInUpdate : public Behaviour {
public:
    int atFrame = 0;
    void update() override {
        if (static_cast<int>(world().frameCount()) == atFrame) world().destroy(object());
    }
};

TEST_F(TweenTest, TweenEndsWithItsObject) {
    Object& gone = make("gone");
    Object& doomed = make("doomed");
    // 0.5 s at 0.1 s a frame is five frames.
    doomed.add<DestroyInUpdate>().atFrame = 5;  // the frame its tween would complete in
    Object& panel = make("panel");
    Image& bar = panel.add<Image>();
    // One flag serves all three tweens, since none of their callbacks may run.
    bool called = false;
    tween::moveTo(gone, {.x = 1}, {.time = 1, .onComplete = [&] { called = true; }});
    tween::moveTo(doomed, {.x = 1}, {.time = 0.5f, .onComplete = [&] { called = true; }});
    tween::fillAmount(bar, 0, {.time = 1, .onComplete = [&] { called = true; }});
    world.flush();
    frames(2);
    world.destroy(gone);
    // The panel lives on, so this shows that a fill tween is tied to its image and not merely to
    // the object that carries it.
    world.destroy(bar);  // the image alone
    frames(20);
    EXPECT_FALSE(called);
    // Silence alone is not enough: the tweens must also be gone from the world's count, or dead
    // ones would pile up.
    EXPECT_EQ(tween::running(world), 0);
}

TEST_F(TweenTest, PausesWhileItsObjectIsInactive) {
    Object& parent = make("parent");
    Object& o = world.createObject("o", &parent.transform());
    tween::moveTo(o, {.x = 1}, {.time = 1});
    frames(3);
    // Switching off the parent makes the child inactive as well. The five frames that follow do
    // not count: 3 + 7 active frames make up the full second.
    parent.setActive(false);
    frames(5);
    EXPECT_NEAR(o.transform().position().x, 0.3f, 1e-4);
    parent.setActive(true);
    frames(7);
    EXPECT_EQ(o.transform().position().x, 1);
}

TEST_F(TweenTest, CancelByIdOrByOwnerStopsWithoutCallbacks) {
    Object& o = make("o");
    Object& p = make("p");
    int done = 0;
    TweenId move = tween::moveTo(o, {.x = 1}, {.time = 1, .onComplete = [&] { ++done; }});
    tween::scaleTo(o, {.x = 3}, {.time = 1});
    tween::moveTo(p, {.x = 1}, {.time = 1, .onComplete = [&] { ++done; }});
    tween::rotateTo(p, {.z = 90}, {.time = 1});
    frames(5);
    // Cancelling by id stops this one tween, so the scale tween on the same object still runs to
    // 3. cancelAll stops both of p's. What was cancelled stays where it was, at 0.5, with no jump
    // to the end or back to the start.
    tween::cancel(move);
    tween::cancelAll(p);
    EXPECT_TRUE(tween::isTweening(o));
    EXPECT_FALSE(tween::isTweening(p));
    frames(10);
    EXPECT_NEAR(o.transform().position().x, 0.5f, 1e-4);
    EXPECT_EQ(o.transform().localScale().x, 3);
    EXPECT_NEAR(p.transform().position().x, 0.5f, 1e-4);
    EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, ANewTweenReplacesOneOfTheSameKindOnASharedAxis) {
    Object& o = make("o");
    bool firstDone = false;
    tween::moveTo(o, {.x = 10}, {.time = 1, .onComplete = [&] { firstDone = true; }});
    tween::moveTo(o, {.y = 10}, {.time = 1});
    frames(5);
    // x is at 5 when this replaces the first tween, so it runs from 5 to 0. Only tweens of the
    // same kind that share an axis give way, which is why the y move goes on, and the replaced one
    // ends without its callback.
    tween::moveTo(o, {.x = 0}, {.time = 1});
    frames(5);
    EXPECT_NEAR(o.transform().position().x, 2.5f, 1e-4);  // halfway back from 5
    EXPECT_EQ(o.transform().position().y, 10);            // the y tween was not replaced
    frames(5);
    EXPECT_EQ(o.transform().position().x, 0);
    EXPECT_FALSE(firstDone);
}

// Tweens that ended and were cleared away in between (here on other objects and on the same one) leave
// the replacement working: the earlier tween still running is the one that stops.
TEST_F(TweenTest, ReplacementStillFindsTheRunningTweenAfterOthersEnded) {
    Object& o = make("o");
    Object& p = make("p");
    tween::moveTo(p, {.x = 1}, {.time = 0.1f});
    tween::scaleTo(o, {.x = 2}, {.time = 0.1f});
    bool firstDone = false;
    tween::moveTo(o, {.x = 10}, {.time = 1, .onComplete = [&] { firstDone = true; }});
    frames(5);  // p's move and o's scale are over and gone
    // The new tween must stop the x move to 10, not some other entry. If the old one kept running
    // it would complete within the 20 frames and set firstDone.
    tween::moveTo(o, {.x = 0}, {.time = 1});
    frames(20);
    EXPECT_EQ(o.transform().position().x, 0);
    EXPECT_FALSE(firstDone);
    EXPECT_EQ(p.transform().position().x, 1);
    EXPECT_EQ(o.transform().localScale().x, 2);
}

TEST_F(TweenTest, TurnTweenRotatesTheShortWayAndLandsOnTheAngle) {
    // An enemy model turning from facing left (yaw 110) to facing right (yaw -110) in 0.3 s.
    Object& root = make("enemy", {3, 0, 0});
    Object& model = world.createObject("model", &root.transform());
    model.transform().setLocalEulerAngles({0, 110, 0});
    // From 110 to -110 is -220 degrees, the same turn as +140, and the shorter way is taken: 110 +
    // 70 = 180 halfway and 110 + 140 = 250 at the end, which is how -110 reads back.
    tween::rotateTo(model, {.x = 0, .y = -110}, {.time = 0.3f});
    frames(3, 0.05f);
    EXPECT_NEAR(model.transform().eulerAngles().y, 180, 1e-2);  // through the back, not through 0
    frames(3, 0.05f);
    Vec3 e = model.transform().eulerAngles();
    EXPECT_NEAR(e.y, 250, 1e-2);  // -110
    EXPECT_NEAR(e.x, 0, 1e-3);
    EXPECT_NEAR(e.z, 0, 1e-3);

    Object& wheel = make("wheel");
    tween::rotateTo(wheel, {.z = 90}, {.time = 1});
    frames(5);
    EXPECT_NEAR(wheel.transform().eulerAngles().z, 45, 1e-2);
}

// Starts a tween and a routine of equal length in the same update() and notes the frame in which
// each one ends. startFrame doubles as the flag for having started, so it relies on the frame
// count being above 0 in the first update.
class StartsTweenAndRoutine : public Behaviour {
public:
    uint64_t startFrame = 0, tweenDone = 0, routineDone = 0;
    void update() override {
        if (startFrame) return;
        startFrame = world().frameCount();
        tween::moveTo(object(), {.x = 1}, {.time = 0.3f, .onComplete = [this] { tweenDone = world().frameCount(); }});
        startRoutine(waitThenMark());
    }
    Routine waitThenMark() {
        co_await wait(0.3f);
        routineDone = world().frameCount();
    }
};

TEST_F(TweenTest, StartedDuringAFrameItKeepsTimeWithAWaitOfTheSameLength) {
    Object& o = make("o");
    auto& s = o.add<StartsTweenAndRoutine>();
    frames(30, 1.0f / 60);
    // A tweenDone of 0 means the callback never ran. It is ruled out first so that the comparisons
    // below deal with real frame numbers.
    ASSERT_NE(s.tweenDone, 0u);
    // 0.3 s at 60 frames a second is 18 frames. A tween that also counted the frame it was started
    // in, or skipped one, would be off by one here and out of step with the routine.
    EXPECT_EQ(s.tweenDone, s.startFrame + 18);
    EXPECT_EQ(s.tweenDone, s.routineDone);
}

TEST_F(TweenTest, FillRunsAndAZeroTimeResetStartedFromTheCallbackAppliesAtOnce) {
    Object& panel = make("panel");
    Image& bar = panel.add<Image>();
    bar.fillAmount = 0;
    bool reset = false;
    tween::fillAmount(bar, 1, {.time = 0.15f, .onComplete = [&] {
                                   reset = true;
                                   // With a time of 0 the value is set within this call, in the
                                   // third frame. The finishing tween must not write its own end
                                   // value after the callback, or the bar would read 1 again.
                                   tween::fillAmount(bar, 0, {.time = 0});
                               }});
    frames(1, 0.05f);
    EXPECT_NEAR(bar.fillAmount, 1 / 3.0f, 1e-4);
    frames(2, 0.05f);
    EXPECT_TRUE(reset);
    EXPECT_EQ(bar.fillAmount, 0);

    tween::fillAmount(bar, 1.5f, {.time = 0.1f});
    frames(4, 0.05f);
    EXPECT_EQ(bar.fillAmount, 1);  // kept inside [0, 1]
}

TEST_F(TweenTest, MoveLocalGoesBackAndForthAfterADelay) {
    // A lift: waits 1 s, then rides 4 units up in 2 s and back down, for ever.
    Object& track = make("track", {10, 0, 0});
    Object& lift = world.createObject("lift", &track.transform());
    tween::moveLocal(lift, {0, 4, 0}, {.time = 2, .delay = 1, .loop = LoopType::pingPong});
    // The delay comes once, before the first play. Were it repeated before the way down, the lift
    // would still be at 4 at the 4 s mark. No play count is given, and the third play is under way
    // at 6 s.
    const float expected[] = {0, 2, 4, 2, 0, 2};  // at 1, 2, 3, 4, 5, 6 s
    frames(10);
    for (float y : expected) {
        EXPECT_NEAR(lift.transform().localPosition().y, y, 1e-3);
        // Only the local position is driven, so the lift keeps the x of 10 it has from its track.
        EXPECT_NEAR(lift.transform().position().x, 10, 1e-5);
        frames(10);
    }
}

}  // namespace
