// One tween phase with 1,000 running tweens: what a busy menu or a level full of coins and lifts costs.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/tween/TweenSystem.h"
#include "platform/scene.h"
#include "platform/tween.h"
#include "platform/ui.h"

namespace {

using namespace ff;

constexpr int kTweens = 1000;

// Endless ping-pongs, so that every step does a full play's work and nothing completes.
void startTween(Object& o, int i, bool mixed) {
    TweenParams p{.time = 1.0f + 0.001f * i, .ease = EaseType::easeInOutQuad, .loop = LoopType::pingPong};
    switch (mixed ? i % 4 : 0) {
        case 0:
            tween::moveTo(o, {.x = 5.0f + i, .y = 3}, p);
            break;
        case 1:
            tween::scaleTo(o, {.x = 2, .y = 2}, p);
            break;
        case 2:
            tween::rotateTo(o, {.y = 180}, p);
            break;
        case 3:
            tween::fillAmount(o.add<Image>(), 0, p);
            break;
    }
}

void BM_TweenStep1000(benchmark::State& state) {
    const bool mixed = state.range(0) != 0;
    World world;
    // Children of a few parents, as menu items and coins are: world moves go through the parent.
    std::vector<Object*> parents;
    for (int i = 0; i < 10; ++i) parents.push_back(&world.createObject("group"));
    for (int i = 0; i < kTweens; ++i) {
        Object& o = world.createObject("item", &parents[static_cast<size_t>(i % 10)]->transform());
        o.transform().setLocalPosition({static_cast<float>(i), 0, 0});
        startTween(o, i, mixed);
    }
    world.flush();
    auto* tweens = world.system<TweenSystem>();
    for (auto _ : state) tweens->tween(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * kTweens);
    state.SetLabel(mixed ? "move, scale, rotate, fill" : "world moves");
}
BENCHMARK(BM_TweenStep1000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
