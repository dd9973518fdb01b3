/*
 * Builds the flat benchmark levels and registers them by scene name. A scene adds its camera, then
 * buildEnemyBench lays the ground and fills the lanes. Grunts come from the "Enemy" template,
 * which must be registered before a scene is built.
 */
#include "content/FightScene.h"

#include <string>

#include "content/Build.h"
#include "content/EnemyTemplates.h"
#include "content/Scenes.h"
#include "platform/physics2d.h"
#include "platform/render.h"

namespace ff {

namespace {

void buildBench(World& w, int n) {
    addLevelCamera(w, {0, 3, -10});
    buildEnemyBench(w, n);
}

}  // namespace

void buildEnemyBench(World& w, int n) {
    int ground = layers::define("IsGrounded");
    // Ground in 200-unit slabs: one huge box would put contact points far from its centre.
    const float length = n * kBenchLane + 20;
    // For n = 100, length is 1620: nine slabs start at -10, 190, up to 1590. Their tops lie at y =
    // 0, where the grunts' feet are.
    for (float x = -10; x < length; x += 200)
        build::solid(w, "Ground" + std::to_string(static_cast<int>(x)), {x + 100, -1}, {200, 2}, "world/ground_fill",
                     ground);
    for (int i = 0; i < n; ++i) {
        // Lane 1: the grunt walks 13 to 19 and its crate rests at 24, clear of the next patrol
        // from 29.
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
    registerScene("Bench100", [](World& w) { buildBench(w, 100); });
    registerScene("Bench1000", [](World& w) { buildBench(w, 1000); });
}

}  // namespace ff
