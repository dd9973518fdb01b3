#include "content/FightScene.h"
#include "content/ClipCatalogue.h"

#include <string>

#include "ads/BigBanner.h"
#include "content/AdObjects.h"
#include "content/Build.h"
#include "content/EnemyTemplates.h"
#include "content/Parallax.h"
#include "content/PickupTemplates.h"
#include "content/Scenes.h"
#include "enemies/EnemyAI_Movement.h"
#include "level/EnemyCountManager.h"
#include "menus/SoundManager.h"
#include "platform/audio.h"
#include "platform/physics2d.h"
#include "platform/ui.h"
#include "player/CameraController.h"
#include "player/CameraShakeAddOn.h"
#include "player/ImpactShake.h"
#include "player/PlayerHealth.h"

namespace ff {

namespace {

Object& levelCamera(World& w, Vec3 at) {
    Object& cam = addMainCamera(w, at, 9.5f);
    auto& follow = cam.add<CameraController>();
    follow.Offsets = -0.5f;  // the view rests 5 units above the fighter: the ground clears the controls
    cam.add<CameraShakeAddOn>();
    cam.add<ImpactShake>();  // last: kills and boss hits kick the view
    return cam;
}

// The on-screen bar that a boss's health tweens.
Image& bossBar(World& w) {
    Object& canvas = build::canvas(w, "BossBarCanvas", 5);
    // Under the level's kill counter.
    Object& frame = build::panel(w, "BossBar", &canvas.transform(), {0.5f, 1}, {0, -120}, {520, 36}, "enemy/bar_frame");
    Object& fill =
        build::panel(w, "BossBarFill", &frame.transform(), {0.5f, 0.5f}, {0, 0}, {500, 24}, "enemy/bar_fill");
    return *fill.get<Image>();
}

void buildFightTest(World& w) {
    addAdManagers(w);  // the paid pickups' videos
    build::object(w, "BigBanner").add<BigBanner>();
    int ground = layers::define("IsGrounded");
    // The sky rides with the camera, so it fills the view at any height and zoom.
    buildParallaxLayer(w, "Sky", "bg/sky_day", {8, 32}, 9, 0.0f, -16, -100).get<Parallax>()->followY = 1;
    buildParallaxLayer(w, "Hills", "bg/far_hills", {30, 8.2f}, 4, 0.5f, -1, -90);
    // Ground tops at y = 0; a pit from x = 100 to 108 that only the lift crosses.
    build::groundStrip(w, "Ground", -10, 100, 0, 12, ground);
    build::groundStrip(w, "GroundFar", 108, 130, 0, 12, ground);
    build::solid(w, "WallLeft", {-10.5f, 8}, {1, 20}, "world/ground_fill", ground);
    build::solid(w, "WallRight", {130.5f, 8}, {1, 20}, "world/ground_fill", ground);

    Object& sound = build::object(w, "SoundManager");
    sound.add<AudioSource>();
    sound.add<SoundManager>()._clips = clipsNamed(soundManagerClipNames());
    Object& enemies = build::object(w, "Enemies");
    auto& count = build::object(w, "EnemyCountManager").add<EnemyCountManager>();
    count.EnemiesParent = Ref<Object>(enemies);

    Object& cam = levelCamera(w, {0, 3, -10});
    Object* player = w.instantiate("Player", {0, 0, 0});
    if (auto* follow = cam.get<CameraController>(); follow && player) {
        follow->target = Ref<Object>(player);
        follow->isFollow = true;
    }

    struct Placement {
        const char* templ;
        float x;
    };
    const Placement kinds[] = {{"Enemy", 14}, {"Crab", 28}, {"BlastEnemy", 42}, {"LaserEnemy", 58}, {"Boss", 78}};
    for (const Placement& k : kinds) {
        Object* e = placeEnemy(w, k.templ, {k.x, 0}, k.x - 4, k.x + 4);
        if (!e) continue;
        e->transform().setParent(&enemies.transform());
        if (auto* ai = e->get<EnemyAI_Movement>()) count._EnemiesList.emplace_back(*ai);
        if (auto* health = e->get<PlayerHealth>(); health && health->isBoss)
            health->fillHealth = Ref<Image>(bossBar(w));
    }
    count.totalEnemies = static_cast<int32_t>(count._EnemiesList.size());

    // Something of every kind to take, off the walk from the start to the first grunt: behind the start a
    // free gun and the paid ones (the offer pop-up), a free bow past the grunt, a chest past the crab.
    // The low-health heart drops behind the start or far ahead.
    placePickup(w, "GunPickup", {-2.5f, 0}, true);
    placePickup(w, "SwordPickup", {-4.5f, 0}, false);
    placePickup(w, "CharacterPickup", {-6.5f, 0}, false);
    placePickup(w, "HeartPickup", {-8.5f, 0}, false);
    placePickup(w, "BowPickup", {21, 0}, true);
    w.instantiate("Chest", {35, 0, 0});
    placeHeartDrops(w, {{-1, 0}, {50, 0}, {66, 0}});

    buildDeadlyZone(w, "Spikes", {92, 0.3f}, {2, 0.6f});
    buildLift(w, "Lift", {101.5f, -0.25f}, {3, 0.5f}, {5, 0, 0}, 2.5f, 0.5f);
    buildDeadlyZone(w, "OutBoundary", {60, -12}, {200, 2}, false);
}

void buildBench(World& w, int n) {
    levelCamera(w, {0, 3, -10});
    buildEnemyBench(w, n);
}

}  // namespace

void buildEnemyBench(World& w, int n) {
    int ground = layers::define("IsGrounded");
    // Ground in 200-unit slabs: one huge box would put contact points far from its centre.
    const float length = n * kBenchLane + 20;
    for (float x = -10; x < length; x += 200)
        build::solid(w, "Ground" + std::to_string(static_cast<int>(x)), {x + 100, -1}, {200, 2}, "world/ground_fill",
                     ground);
    for (int i = 0; i < n; ++i) {
        float x = i * kBenchLane;
        placeEnemy(w, "Enemy", {x, 0}, x - kBenchPatrolHalf, x + kBenchPatrolHalf);
        Object& crate = build::object(w, "Crate" + std::to_string(i), nullptr, {x + kBenchCrateOffset, 0.5f, 0});
        auto& body = crate.add<Rigidbody2D>();
        body.mass = 20;
        crate.add<BoxCollider2D>().size = {1, 1};
        auto& sr = crate.add<SpriteRenderer>();
        sr.sprite = Sprite{"world/chest_closed"};
    }
}

void registerFightScenes() {
    registerScene("FightTest", buildFightTest);
    registerScene("Bench100", [](World& w) { buildBench(w, 100); });
    registerScene("Bench1000", [](World& w) { buildBench(w, 1000); });
}

}  // namespace ff
