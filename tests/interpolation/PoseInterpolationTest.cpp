// Bodies moved by physics are drawn between two 0.02 s steps, so 1/60 s frames show even motion; code
// moves show at once; a jump of many units is not smeared; what a body carries shifts with it.
#include <gtest/gtest.h>

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/physics/PoseInterpolation.h"
#include "platform/physics2d.h"
#include "platform/scene.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFallSpeed = 6.0f;  // units/s: 0.12 a step, 0.1 a frame

// Runs a callback from a chosen hook, so a test can move its body by code.
class Mover : public Behaviour {
public:
    std::function<void(Transform&)> onUpdate, onFixed;
    void update() override {
        if (onUpdate) onUpdate(transform());
    }
    void fixedUpdate() override {
        if (onFixed) onFixed(transform());
    }
};

class PoseInterpolationTest : public ::testing::Test {
protected:
    void SetUp() override {
        installEngineSystems(w);
        poses = w.system<PoseInterpolation>();
        ASSERT_NE(poses, nullptr);
    }
    void TearDown() override { w.clear(); }

    // A body gliding down at a constant speed: no gravity, no drag, nothing in the way.
    Object& faller(Vec2 at) {
        Object& o = w.createObject("Faller");
        o.transform().setPosition({at.x, at.y, 0});
        auto& rb = o.add<Rigidbody2D>();
        rb.gravityScale = 0;
        o.add<BoxCollider2D>().size = {1, 1};
        w.flush();
        rb.setVelocity({0, -kFallSpeed});
        return o;
    }
    // One frame stepped and "drawn": where the drawer puts `t` (its position plus its shift).
    Vec2 frame(const Transform& t) {
        w.step(kFrame);
        poses->beginDraw(w, shifts);
        return t.position().xy() + PoseInterpolation::shiftOf(t, shifts);
    }
    // Successive differences of the drawn (or raw) positions over n frames.
    std::vector<Vec2> moves(const Transform& t, int n, bool raw = false) {
        std::vector<Vec2> out;
        Vec2 last = raw ? (w.step(kFrame), t.position().xy()) : frame(t);
        for (int i = 0; i < n; ++i) {
            Vec2 p = raw ? (w.step(kFrame), t.position().xy()) : frame(t);
            out.push_back(p - last);
            last = p;
        }
        return out;
    }

    World w;
    PoseInterpolation* poses = nullptr;
    std::unordered_map<const Transform*, Vec2> shifts;
};

TEST_F(PoseInterpolationTest, AFallAtConstantSpeedIsDrawnEvenlyFrameToFrame) {
    Object& o = faller({0, 50});
    // Undrawn, the transform itself stands still one frame in six: the fault this system is for.
    std::vector<Vec2> raw = moves(o.transform(), 12, /*raw=*/true);
    EXPECT_EQ(std::count_if(raw.begin(), raw.end(), [](Vec2 d) { return d.y == 0; }), 2);

    poses->beginDraw(w, shifts);  // drawing starts: from here on the steps are recorded
    frame(o.transform());
    for (Vec2 d : moves(o.transform(), 24)) {
        EXPECT_NEAR(d.y, -kFallSpeed * kFrame, 1e-4f);
        EXPECT_NEAR(d.x, 0, 1e-6f);
    }
}

TEST_F(PoseInterpolationTest, CodeMovesShowAtOnceAndOnlyThePhysicsPartIsBlended) {
    Object& o = faller({0, 50});
    // Walking by code, as the fighter does: 0.05 units to the right in every frame's update.
    o.add<Mover>().onUpdate = [](Transform& t) { t.setPosition(t.position() + Vec3{0.05f, 0, 0}); };
    w.flush();
    poses->beginDraw(w, shifts);
    frame(o.transform());
    for (Vec2 d : moves(o.transform(), 24)) {
        EXPECT_NEAR(d.x, 0.05f, 1e-4f);  // a whole frame's walk every frame, none held back
        EXPECT_NEAR(d.y, -kFallSpeed * kFrame, 1e-4f);
    }
}

TEST_F(PoseInterpolationTest, AJumpOfManyUnitsIsDrawnWhereItLandsAndTheFallStaysEven) {
    Object& o = faller({0, 50});
    int frames = 0;
    bool jumped = false;
    // Put 10 units to the side just before a physics step, as a respawn would.
    o.add<Mover>().onFixed = [&](Transform& t) {
        if (frames >= 9 && !jumped) {
            t.setPosition(t.position() + Vec3{10, 0, 0});
            jumped = true;
        }
    };
    w.flush();
    poses->beginDraw(w, shifts);
    Vec2 drawn;
    for (; !jumped && frames < 20; ++frames) drawn = frame(o.transform());
    ASSERT_TRUE(jumped);
    // That step's motion is not blended: the drawing is exactly where the body is.
    EXPECT_EQ(PoseInterpolation::shiftOf(o.transform(), shifts), Vec2{});
    EXPECT_NEAR(o.transform().position().x, 10, 1e-5f);
    EXPECT_EQ(drawn, o.transform().position().xy());
    // From the next step on, the fall is blended again and even.
    frame(o.transform());
    frame(o.transform());
    for (Vec2 d : moves(o.transform(), 12)) EXPECT_NEAR(d.y, -kFallSpeed * kFrame, 1e-4f);
}

TEST_F(PoseInterpolationTest, WhatABodyCarriesShiftsWithItAndStillBodiesDoNot) {
    Object& o = faller({0, 50});
    Object& held = w.createObject("Held", &o.transform());
    held.transform().setLocalPosition({0.5f, 0.2f, 0});
    Object& ground = w.createObject("Ground");
    ground.add<Rigidbody2D>().bodyType = BodyType::Static;
    ground.add<BoxCollider2D>().size = {10, 1};
    w.flush();
    poses->beginDraw(w, shifts);
    bool shifted = false;
    for (int i = 0; i < 12; ++i) {
        frame(o.transform());
        Vec2 own = PoseInterpolation::shiftOf(o.transform(), shifts);
        EXPECT_EQ(PoseInterpolation::shiftOf(held.transform(), shifts), own);
        EXPECT_EQ(PoseInterpolation::shiftOf(ground.transform(), shifts), Vec2{});
        shifted = shifted || own.y != 0;
    }
    EXPECT_TRUE(shifted);
}

// The front end draws through it: a sprite on a falling body moves the same number of pixels in every
// frame of a headless run (each frame read back from a screenshot).
using DrawnFallTest = FrontEndTest;

TEST_F(DrawnFallTest, TheFrontEndDrawsAFallingSpriteEvenly) {
    open(320, 180, testArt());
    camera({0, 0}, 0.9f);  // 100 pixels a unit: 10 pixels a frame
    Object& o = world.createObject("Faller");
    o.transform().setPosition({0, 0.6f, 0});
    auto& rb = o.add<Rigidbody2D>();
    rb.gravityScale = 0;
    o.add<BoxCollider2D>().size = {0.2f, 0.2f};
    auto& sr = o.add<SpriteRenderer>();
    sr.sprite = Sprite{"test/red"};
    sr.size = {0.2f, 0.2f};
    world.flush();
    rb.setVelocity({0, -kFallSpeed});
    auto topRow = [&](int frame) {
        Png png(shot("fall" + std::to_string(frame) + ".png"));
        for (int y = 0; y < png.h(); ++y)
            if (png.pixel(160, y).r > 128) return y;
        return -1;
    };
    fe.draw(world);  // drawing starts: the steps from here on are recorded
    std::vector<int> rows;
    for (int f = 0; f < 9; ++f) {
        world.step(kFrame);
        rows.push_back(topRow(f));
    }
    for (size_t i = 2; i < rows.size(); ++i) EXPECT_NEAR(rows[i] - rows[i - 1], 10, 1) << "frame " << i;
}

}  // namespace
}  // namespace ff::test
