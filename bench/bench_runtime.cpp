// The runtime's own cost: a frame with many behaviours, a routine resume.
#include <benchmark/benchmark.h>

#include "platform/scene.h"

using namespace ff;

namespace {

struct Ticker : Behaviour {
    int ticks = 0;
    void update() override { ++ticks; }
};

// One frame (no physics step due) with N behaviours that each do a little work in update().
void BM_FrameWithBehaviours(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("o" + std::to_string(i)).add<Ticker>();
    world.flush();
    world.step(0.01f);
    for (auto _ : state) world.step(0.01f);
    state.SetItemsProcessed(state.iterations() * n);  // items/s = behaviour updates per second
}
BENCHMARK(BM_FrameWithBehaviours)->Arg(1000)->Arg(10000);

struct Looper : Behaviour {
    Routine loop() {
        while (true) co_await nextFrame();
    }
};

// N routines each resumed once per frame; items/s = resumes per second.
void BM_RoutineResume(benchmark::State& state) {
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto& l = world.createObject("r").add<Looper>();
        world.flush();
        l.startRoutine(l.loop());
    }
    world.step(0.01f);
    for (auto _ : state) world.step(0.01f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RoutineResume)->Arg(1000);

}  // namespace
