// Cost of drawing one frame of the game's own scenes with the software renderer at 1280x720, headless.
// The world is stepped between frames, untimed; only SdlFrontEnd::draw is measured.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "content/Content.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {
namespace {

const char* const kScenes[] = {"MainMenu", "Level1", "FightTest"};

void BM_DrawScene(benchmark::State& state) {
    setLogSink([](std::string_view) {});
    setPrefs(makeMemoryPrefs());
    runFirstRunInitialisation(prefs());
    registerContent();
    {
        World world;
        SdlFrontEnd fe;
        SdlFrontEnd::Options o;
        o.headless = true;
        std::string error;
        if (!fe.open(o, &error)) std::abort();
        world.loadScene(kScenes[state.range(0)]);
        for (int i = 0; i < 60; ++i) {  // warm-up: textures made, camera settled
            world.step();
            fe.draw(world);
        }
        for (auto _ : state) {
            world.step();
            input::endFrame();
            auto t0 = std::chrono::steady_clock::now();
            fe.draw(world);
            auto t1 = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        }
        state.SetLabel(kScenes[state.range(0)]);
        world.clear();
        fe.close();
    }
    setPrefs(nullptr);
    setLogSink(nullptr);
}
BENCHMARK(BM_DrawScene)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ff
