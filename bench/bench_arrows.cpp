// 200 arrows homing at once in the fight scene ("FightTest": the player, five enemies, ground).
//
//   BM_ArrowsHoming200      the arrows' own per-frame work: each arrow's homing step and its hit probe
//                           (a ray cast against the "Enemy" layer), as the frame calls them. Aim: under
//                           0.05 ms a frame for all 200.
//   BM_FightFrame/0, /200   one whole 1/60 s frame of World::step in the scene without arrows and with
//                           200 homing arrows, for the arrows' share of a real frame.
// The arrows circle the targets 40 to 60 units out and are put back every 240 frames, so they are
// always in flight and never strike (a struck arrow stops homing and costs less).
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "content/Content.h"
#include "enemies/EnemyAI_Movement.h"
#include "level/EnemyCountManager.h"
#include "platform/scene.h"
#include "player/ArrowFollowEnemies.h"
#include "player/Projectile.h"

namespace {

using namespace ff;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kArrows = 200;
constexpr int kResetFrames = 240;

struct ArrowSet {
    std::vector<Object*> arrows;
    std::vector<Vec3> starts;
    std::vector<ArrowFollowEnemies*> follow;
    std::vector<Projectile*> probe;

    void reset() {
        for (size_t i = 0; i < arrows.size(); ++i) arrows[i]->transform().setPosition(starts[i]);
    }
};

ArrowSet spawnArrows(World& world, int n) {
    ArrowSet s;
    auto* count = world.findObjectOfType<EnemyCountManager>();
    std::vector<EnemyAI_Movement*> targets;
    if (count)
        for (auto& e : count->_EnemiesList)
            if (e) targets.push_back(e.get());
    for (int i = 0; i < n; ++i) {
        EnemyAI_Movement* t = targets[static_cast<size_t>(i) % targets.size()];
        const Vec3 c = t->transform().position();
        const float a = static_cast<float>(i) * 2.39996f;  // spread round the target
        const float r = 40.0f + static_cast<float>(i % 20);
        Vec3 at{c.x + r * std::cos(a), c.y + 20 + r * std::sin(a) * 0.3f, 0};
        Object* arrow = world.instantiate("Arrow", at);
        auto* p = arrow->get<Projectile>();
        p->lifeTime = 1e9f;
        auto* f = arrow->get<ArrowFollowEnemies>();
        f->targetPoint = Ref<Object>(t->object());
        s.arrows.push_back(arrow);
        s.starts.push_back(at);
        s.follow.push_back(f);
        s.probe.push_back(p);
    }
    world.step(kFrame);  // their first frame (start) has run
    return s;
}

void loadFight(World& world) {
    registerContent();
    world.loadScene("FightTest");
    world.step(kFrame);
}

void BM_ArrowsHoming200(benchmark::State& state) {
    World world;
    loadFight(world);
    ArrowSet s = spawnArrows(world, kArrows);
    int frame = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < s.follow.size(); ++i) {
            s.follow[i]->update();
            s.probe[i]->update();
        }
        if (++frame == kResetFrames) {
            frame = 0;
            s.reset();
        }
    }
    state.SetItemsProcessed(state.iterations() * kArrows);
}
BENCHMARK(BM_ArrowsHoming200)->Unit(benchmark::kMicrosecond);

void BM_FightFrame(benchmark::State& state) {
    World world;
    loadFight(world);
    ArrowSet s = spawnArrows(world, static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        world.step(kFrame);
        if (++frame == kResetFrames) {
            frame = 0;
            s.reset();
        }
    }
}
BENCHMARK(BM_FightFrame)->Arg(0)->Arg(kArrows)->Unit(benchmark::kMicrosecond);

}  // namespace
