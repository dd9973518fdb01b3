// Cost of drawing one frame with the software renderer at 1280x720, headless: the demo level (backdrop,
// tiled ground, rigs posed by their animators, coins, particles, a laser, world text, the level
// interface and the debug overlay), with N extra enemies and coins.
//   BM_DrawFrame/N   SdlFrontEnd::draw alone; the world is stepped between frames, untimed, so poses,
//                    particles and flip-book coins change as in play. Textures are made in the warm-up.
//   BM_UiLayout      laying out the level interface, which each pointer event and each frame do.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "engine/frontend/SdlFrontEnd.h"
#include "engine/frontend/SdlUiLayout.h"
#include "platform/input.h"
#include "platform/log.h"
#include "tests/frontend/DemoScene.h"

namespace ff {
namespace {

struct DrawRig {
    World world;
    SdlFrontEnd fe;
    explicit DrawRig(int extra) {
        setLogSink([](std::string_view) {});  // the animators' notes about event methods the demo lacks
        installEngineSystems(world);
        demo::build(world, extra);
        SdlFrontEnd::Options o;
        o.headless = true;
        std::string error;
        if (!fe.open(o, &error)) std::abort();
        for (int i = 0; i < 30; ++i) {
            world.step();
            fe.draw(world);
        }
    }
    ~DrawRig() {
        fe.close();
        world.clear();
        setLogSink(nullptr);
    }
};

void BM_DrawFrame(benchmark::State& state) {
    DrawRig rig(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        rig.world.step();
        input::endFrame();
        auto t0 = std::chrono::steady_clock::now();
        rig.fe.draw(rig.world);
        auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
}
BENCHMARK(BM_DrawFrame)->Arg(0)->Arg(40)->Arg(120)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_UiLayout(benchmark::State& state) {
    DrawRig rig(0);
    SdlUiLayout layout;
    for (auto _ : state) {
        layout.build(rig.world, 1280, 720);
        benchmark::DoNotOptimize(layout.elements().data());
    }
}
BENCHMARK(BM_UiLayout)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ff
