// Runs a fixture map as a level scene: an in-memory save after the first-run step, the game's content,
// and a few moves a test needs (kill every enemy, put the fighter somewhere, step seconds).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "FixtureMap.h"
#include "content/Content.h"
#include "content/MapScene.h"
#include "level/EnemyCountManager.h"
#include "level/FinishingDoorScript.h"
#include "level/LevelManager.h"
#include "platform/audio.h"
#include "platform/maps.h"
#include "platform/prefs.h"
#include "platform/testing/AudioRecorder.h"
#include "platform/testing/FakeDevice.h"
#include "player/PlayerHealth.h"
#include "progress/SaveKeys.h"

namespace ff::test {

class LevelFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        setPrefs(makeMemoryPrefs());
        runFirstRunInitialisation(prefs());
        setAudio(&audioRecorder());
        setDevice(&fakeDevice());
        audioRecorder().reset();
        registerContent();
        dir = std::filesystem::temp_directory_path() / ("ff-levels-" + std::to_string(getpid()));
    }
    void TearDown() override {
        w.clear();
        std::string ignored;
        maps::takeMapError(ignored);
        setPrefs(nullptr);
        setAudio(nullptr);
        setDevice(nullptr);
        std::filesystem::remove_all(dir);
    }

    // Builds the map as the scene `scene` and runs its first frame.
    void load(const FixtureMap& m, const std::string& scene) {
        registerMapScene(scene, m.write(dir, scene));
        w.loadScene(scene);
        std::string error;
        ASSERT_FALSE(maps::takeMapError(error)) << error;
        w.step(kFrame);
    }
    void seconds(float s) { w.stepSeconds(s, kFrame); }

    Object& player() { return *LevelManager::instance->playerClone; }
    EnemyCountManager& count() { return *EnemyCountManager::instance; }
    FinishingDoorScript& door() { return *FinishingDoorScript::instance; }
    void killAll() {
        for (auto& e : count()._EnemiesList)
            if (e) e->object().get<PlayerHealth>()->takeDamage(100000);
    }
    // Puts the fighter's feet at a point and lets physics see it there.
    void moveTo(Object& who, Vec2 feet) {
        who.transform().setPosition({feet.x, feet.y, who.transform().position().z});
        w.step(kFrame);
        w.step(kFrame);
    }
    void walkIntoDoor() { moveTo(player(), door().transform().position().xy()); }
    static bool active(const Ref<Object>& o) { return o && o->activeInHierarchy(); }

    World w;
    std::filesystem::path dir;
};

}  // namespace ff::test
