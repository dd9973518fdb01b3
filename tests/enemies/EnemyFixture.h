// A small level for enemy tests: flat ground whose top is y = 0, the content's templates, an in-memory
// save with full health 200 and sound on, stepped at 60 frames a second.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "content/Build.h"
#include "content/Content.h"
#include "content/EnemyTemplates.h"
#include "enemies/DetectToAttack.h"
#include "enemies/EnemyAI_Movement.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/testing/AudioRecorder.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "progress/SaveKeys.h"

namespace ff::test {

class EnemyTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        setPrefs(makeMemoryPrefs());
        prefs().setInt(keys::HpObtain, 200);
        setAudio(&audioRecorder());
        audioRecorder().reset();
        registerContent();
        build::solid(w, "Ground", {0, -1}, {400, 2}, "", layers::define("IsGrounded"));
    }
    void TearDown() override {
        w.clear();
        setPrefs(nullptr);
        setAudio(nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) w.step(kFrame);
    }
    void seconds(float s) { w.stepSeconds(s, kFrame); }

    // An enemy of a template with its patrol between leftX and rightX.
    Object& enemy(const char* templ, float x, float leftX, float rightX) {
        Object* o = placeEnemy(w, templ, {x, 0}, leftX, rightX);
        EXPECT_NE(o, nullptr) << templ;
        return *o;
    }
    Object& player(float x) {
        Object* o = w.instantiate("Player", {x, 0, 0});
        EXPECT_NE(o, nullptr);
        return *o;
    }
    static EnemyAI_Movement& ai(Object& e) { return *e.get<EnemyAI_Movement>(); }
    static DetectToAttack& detect(Object& e) { return *e.get<DetectToAttack>(); }
    static PlayerHealth& health(Object& o) { return *o.get<PlayerHealth>(); }
    static Object& model(Object& e) { return e.transform().find("Model")->object(); }
    static Animator& anim(Object& e) { return *model(e).get<Animator>(); }
    static float x(Object& o) { return o.transform().position().x; }
    // The model's yaw in (-180, 180].
    static float yaw(Object& e) {
        float y = model(e).transform().localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }

    World w;
};

}  // namespace ff::test
