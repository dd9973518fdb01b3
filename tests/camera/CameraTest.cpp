// The level camera: the zoom that carries over between levels, the follow step, and the shake.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render.h"
#include "platform/scene.h"
#include "player/CameraController.h"
#include "player/CameraShakeAddOn.h"

using namespace ff;

namespace {

// A level with its camera. The zoom statics are the app's, so each test starts from a fresh app.
struct Level {
    World world;
    Object& camera;
    CameraController& controller;
    CameraShakeAddOn& shake;
    explicit Level(float offsets = 0)
        : camera(world.createObject("Main Camera")),
          controller(addController(camera, offsets)),
          shake(camera.add<CameraShakeAddOn>()) {
        world.flush();
    }
    static CameraController& addController(Object& cam, float offsets) {
        cam.setTag("MainCamera");
        cam.add<Camera>();
        auto& c = cam.add<CameraController>();
        c.Offsets = offsets;
        return c;
    }
    float size() const { return controller.cam->orthographicSize; }
    Vec3 pos() const { return camera.transform().position(); }
};

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        CameraController::camervalue = 0;
        CameraController::isValueChange = false;
        CameraController::instance.reset();
    }
};

TEST_F(CameraTest, FirstLevelOpensAtNineAndAHalfAndTheChosenSizeCarriesOver) {
    {
        Level first;
        first.world.step();
        EXPECT_EQ(CameraController::instance.get(), &first.controller);
        EXPECT_EQ(first.controller.cam.get(), first.camera.get<Camera>());
        EXPECT_EQ(first.size(), 9.5f);
        first.controller.sizeCam(2);
        EXPECT_EQ(first.size(), 11.5f);
        first.controller.sizeCam(1);
        EXPECT_EQ(first.size(), 10.5f);
        first.controller.sizeCam(2);
    }
    EXPECT_FALSE(CameraController::instance);  // the level is gone
    Level next;
    next.world.step();
    EXPECT_EQ(next.size(), 11.5f);
    next.controller.sizeCam(0);
    EXPECT_EQ(next.size(), 9.5f);
}

TEST_F(CameraTest, AnUnknownZoomKeepsTheSizeButStillRecordsIt) {
    Level level;
    level.world.step();
    level.controller.cam->orthographicSize = 8;  // e.g. an end-of-level camera animation
    level.controller.sizeCam(3);
    EXPECT_EQ(level.size(), 8);
    EXPECT_EQ(CameraController::camervalue, 8);
    EXPECT_TRUE(CameraController::isValueChange);
}

TEST_F(CameraTest, FollowPullsATenthOfTheWayPerFrameLowersAndHoldsZ) {
    Level level(1.0f);
    Object& hero = level.world.createObject("hero");
    hero.transform().setPosition({10, 5, 3});
    level.controller.target = Ref<Object>(hero);
    level.controller.isFollow = true;
    level.world.step();
    EXPECT_NEAR(level.pos().x, 1, 1e-5);
    EXPECT_NEAR(level.pos().y, -0.5f, 1e-5);
    EXPECT_EQ(level.pos().z, -10);

    // The pull does not depend on the frame's length: a long frame pulls the same tenth.
    Vec3 before = level.pos();
    level.world.step(1.0f / 20);
    EXPECT_NEAR(level.pos().x, before.x + (10 - before.x) * 0.1f, 1e-5);

    hero.transform().setPosition({10, 5, -50});
    for (int i = 0; i < 400; ++i) {
        level.world.step();
        ASSERT_EQ(level.pos().z, -10);
    }
    // At rest: x on the target, y lowered by Offsets / 0.1.
    EXPECT_NEAR(level.pos().x, 10, 1e-3);
    EXPECT_NEAR(level.pos().y, 5 - 10 * 1.0f, 1e-3);
}

TEST_F(CameraTest, WithFollowClearedOrTheTargetGoneTheCameraStaysPut) {
    Level level(1.0f);
    Object& hero = level.world.createObject("hero");
    level.controller.target = Ref<Object>(hero);
    level.controller.isFollow = true;
    level.world.stepSeconds(1);
    Vec3 rest = level.pos();

    level.controller.isFollow = false;  // the character fell out of the level
    for (int i = 0; i < 30; ++i) {
        hero.transform().translate({0, -1, 0});
        level.world.step();
    }
    EXPECT_EQ(level.pos(), rest);

    level.controller.isFollow = true;
    level.world.destroy(hero);
    level.world.stepSeconds(0.5f);
    EXPECT_EQ(level.pos(), rest);
}

// Frames in a row on which the shake moved the camera (follow is off, so nothing else moves it).
int shakenFrames(Level& level, int maxFrames = 100) {
    int n = 0;
    for (int i = 0; i < maxFrames; ++i) {
        Vec3 before = level.pos();
        level.world.step();
        if (level.pos() == before) break;
        ++n;
    }
    return n;
}

TEST_F(CameraTest, TwoRequestsInOneFrameMakeOneTwentyFrameShakeThatIsNotUndone) {
    Level level;
    level.camera.transform().setPosition({2, 3, -10});
    level.world.step();
    level.shake.ShakeCamera = true;
    level.shake.ShakeCamera = true;  // a second enemy's event in the same frame
    EXPECT_EQ(shakenFrames(level), 20);
    EXPECT_LE(level.shake.strength(), 0);

    // The last shaken pose stays; it lies within the first frame's strength of the captured one.
    Vec3 end = level.pos();
    EXPECT_NE(end, (Vec3{2, 3, -10}));
    EXPECT_LE((end - Vec3{2, 3, -10}).length(), 0.02f);
    Quat q = level.camera.transform().rotation();
    EXPECT_NEAR(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z, 1, 1e-5);
    level.world.stepSeconds(0.5f);
    EXPECT_EQ(level.pos(), end);
}

TEST_F(CameraTest, ARequestDuringAShakeRestartsItFromThatMomentsPose) {
    Level level;
    level.shake.ShakeCamera = true;
    for (int i = 0; i < 10; ++i) level.world.step();
    Vec3 mid = level.pos();
    level.shake.ShakeCamera = true;
    level.world.step();
    EXPECT_NEAR(level.shake.strength(), 0.02f - 0.001f, 1e-7);
    EXPECT_LE((level.pos() - mid).length(), 0.02f);  // around the pose of the moment, not the first
    EXPECT_EQ(shakenFrames(level), 19);
}

}  // namespace
