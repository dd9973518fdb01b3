// A level-sized world for the combat tests: ground, the player from its template, and small enemies
// built in place (body on layer "Enemy", health, movement state, sounds, an animated model).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "content/Build.h"
#include "content/ClipCatalogue.h"
#include "content/Content.h"
#include "enemies/EnemyAI_Movement.h"
#include "engine/audio/SoundSynth.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/testing/AudioRecorder.h"
#include "platform/ui.h"
#include "player/MaleeAttackFight.h"
#include "player/Player.h"
#include "player/PlayerAnimatorEvent.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSoundsManager.h"

namespace ff::test {

// Plain pointers into objects that the test's world holds, so nothing here keeps them alive. The
// coin emitter is destroyed 5 s after the enemy's death; a test that looks at it that late must
// take a Ref first, because the raw pointer would dangle.
struct Enemy {
    Object* root = nullptr;
    PlayerHealth* health = nullptr;
    EnemyAI_Movement* ai = nullptr;
    Animator* anim = nullptr;
    Rigidbody2D* body = nullptr;
    Object* model = nullptr;
    Object* bar = nullptr;      // _HealthBar
    Object* barRoot = nullptr;  // enemyHealthBar
    Object* coins = nullptr;
};

// Google Test builds a new fixture for each test, so the world, the pointers and the enemy counter
// start afresh. Preferences and audio are set through global calls instead, which is why SetUp
// installs them and TearDown takes them out again.
class CombatTest : public ::testing::Test {
protected:
    // Preferences and audio go in before the player is created, because its starting health comes
    // from HpObtain. Layer "Enemy" is defined here so that makeEnemy can look it up by name.
    void SetUp() override {
        setPrefs(makeMemoryPrefs());
        prefs().setInt("AtkObtain", 25);
        prefs().setInt("HpObtain", 200);
        // Zero means sound is on; 1 mutes it.
        prefs().setInt("Sound", 0);
        setAudio(&audioRecorder());
        audioRecorder().reset();
        registerContent();
        // Two units high and centred at y -1, so the top is at y 0, where the player and the
        // enemies are placed.
        build::solid(world, "Ground", {0, -1}, {400, 2}, "", layers::define("IsGrounded"));
        layers::define("Enemy");
        Object* o = world.instantiate("Player", {0, 0, 0});
        // A fatal failure in SetUp makes Google Test skip the test body, so no test runs on null
        // pointers.
        ASSERT_NE(o, nullptr);
        playerObj = o;
        player = o->get<Player>();
        attack = o->get<MaleeAttackFight>();
        health = o->get<PlayerHealth>();
        events = o->transform().find("Model")->object().get<PlayerAnimatorEvent>();
        ASSERT_TRUE(player && attack && health && events);
        world.stepSeconds(0.3f);  // settle on the ground; start() has run
        // Drops whatever sounded while settling, so counts in a test start at zero.
        audioRecorder().reset();
    }
    void TearDown() override {
        // Gives the log a plain stderr sink, whatever sink a test left. A string_view need not end
        // in a null character, hence the explicit length.
        setLogSink([](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
        setPrefs(nullptr);
        setAudio(nullptr);
    }

    // An enemy standing on the ground with its body centred at x; facing left (yaw 110) unless told.
    Enemy makeEnemy(float x, float maxHealth, bool boss = false) {
        Enemy e;
        Object& root = build::object(world, "Enemy" + std::to_string(++enemies_), nullptr, {x, 0, 0});
        root.setTag("Enemy");
        root.setLayer(layers::nameToLayer("Enemy"));
        auto& body = root.add<Rigidbody2D>();
        body.mass = 50;
        auto& box = root.add<BoxCollider2D>();
        box.size = {0.9f, 1.9f};
        // Half the height of 1.9, so the box runs from y 0 to 1.9 and the root's origin is at the
        // feet.
        box.offset = {0, 0.95f};
        root.add<AudioSource>();
        auto& sounds = root.add<PlayerSoundsManager>();
        for (auto& n : enemyClipNames()) sounds._clips.push_back(AudioClip{n});
        Object& model = build::object(world, "Model", &root.transform());
        model.transform().setLocalEulerAngles({0, 110, 0});
        auto& anim = model.add<Animator>();
        anim.controllerName = "enemy";
        Object& barRoot = build::object(world, "HealthBarRoot", &root.transform(), {0, 2.2f, 0});
        Object& bar = build::object(world, "HealthBar", &barRoot.transform());
        barRoot.setActive(false);
        Object& coins = build::object(world, "CoinsEmitter", &root.transform());
        coins.setActive(false);
        auto& blood = build::particles(world, "Blood", &root.transform(), {0, 1, 0}, "fx/blood", {}, 8, 2, 0.4f);
        auto& ai = root.add<EnemyAI_Movement>();
        // Movement and health are given the same animator and model, so a change by one is seen by
        // the other.
        ai._playerAnim = Ref<Animator>(anim);
        ai.enemy = Ref<Object>(model);
        // Marks only the movement component; the health component has its own isBoss, which a test
        // sets itself.
        ai.isBoos = boss;
        // The fields are filled before the step below, since that step runs start, which takes the
        // health from maxHealth.
        auto& h = root.add<PlayerHealth>();
        h.maxHealth = maxHealth;
        h.player = Ref<Object>(root);
        h._HealthBar = Ref<Object>(bar);
        h.enemyHealthBar = Ref<Object>(barRoot);
        h.zombieModel = Ref<Object>(model);
        h._playerAnim = Ref<Animator>(anim);
        h.CoinsEmitter = Ref<Object>(coins);
        h._enemyBloodpart = Ref<ParticleSystem>(blood);
        h._throwSpeed = 10;
        h._UpForce = 8;
        world.step();  // awake, start: health full
        // Filled by position, so the order must match the struct. Five of the members are Object
        // pointers, and swapping two of those would still compile.
        e = {&root, &h, &ai, &anim, &body, &model, &bar, &barRoot, &coins};
        return e;
    }
    // Right in front of the player's fists (the hit circle is at x 0.75, radius 0.6).
    Enemy enemyInReach(float maxHealth, bool boss = false) { return makeEnemy(1.0f, maxHealth, boss); }

    // Counts exact name matches since the recorder was last reset or cleared.
    int played(const std::string& clip) const {
        int n = 0;
        for (auto& c : audioRecorder().clipsPlayed()) n += c == clip;
        return n;
    }
    // Keeps the order in which the clips were played, not the order of the names given.
    std::vector<std::string> playedAmong(std::initializer_list<const char*> names) const {
        std::vector<std::string> out;
        for (auto& c : audioRecorder().clipsPlayed())
            for (const char* n : names)
                if (c == n) out.push_back(c);
        return out;
    }
    Button& punchButton() const { return *attack->maleeAtcBtn; }
    Button& swordButton() const { return *attack->swordAtcBtn; }
    Animator& playerAnim() const { return *attack->anim; }

    World world;
    Object* playerObj = nullptr;
    Player* player = nullptr;
    MaleeAttackFight* attack = nullptr;
    PlayerHealth* health = nullptr;
    PlayerAnimatorEvent* events = nullptr;

private:
    int enemies_ = 0;
};

}  // namespace ff::test
