// Level maps and coins.
//
//   BM_MapLoad             read, check and build each shipped map into a fresh world (the scene load a
//                          player waits for), ten times each; counters give each map's median and worst
//                          load, the time is the worst of all. Aim: under 5 ms.
//   BM_Level1Frame         one 1/60 s frame of Level1 as the player starts it
//   BM_Level1FrameCoins    the same frame with a burst of 100 coins in flight (thrown up again each
//                          second, outside the timing, so they are always in the air or landing).
//                          The difference to BM_Level1Frame is the burst's cost. Aim: under 0.05 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/MapScene.h"
#include "platform/maps.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "progress/SaveKeys.h"

namespace {

using namespace ff;

constexpr float kMapFrame = 1.0f / 60.0f;

void prepare() {
    registerContent();
    setPrefs(makeMemoryPrefs());
    runFirstRunInitialisation(prefs());
}

// Every level map there is, found when the benchmark runs (not at start-up: the data root is found on
// first use). Each is loaded kLoads times; its median and worst load become counters in ms.
void BM_MapLoad(benchmark::State& state) {
    prepare();
    constexpr int kLoads = 10;
    std::vector<std::string> names{"FightTest"};
    for (int n = keys::kFirstLevel; n <= keys::kLastLevel; ++n) names.push_back(levelKey(n));
    for (int n = keys::kFirstBossLevel; n <= keys::kLastBossLevel; ++n) names.push_back(bossLevelKey(n));
    for (auto _ : state) {
        double worstOfAll = 0;
        for (const std::string& name : names) {
            if (!maps::dataMapExists(name)) continue;
            std::vector<double> ms;
            for (int i = 0; i < kLoads; ++i) {
                World world;
                auto t0 = std::chrono::steady_clock::now();
                world.loadScene(name);
                world.flush();
                ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                if (std::string error; maps::takeMapError(error)) {
                    state.SkipWithError(error.c_str());
                    return;
                }
                world.clear();
            }
            std::sort(ms.begin(), ms.end());
            state.counters[name + "_median_ms"] = ms[ms.size() / 2];
            state.counters[name + "_worst_ms"] = ms.back();
            worstOfAll = std::max(worstOfAll, ms.back());
        }
        state.SetIterationTime(worstOfAll / 1000);
    }
}

void level1Frames(benchmark::State& state, int coins) {
    prepare();
    World world;
    world.loadScene("Level1");
    world.stepSeconds(2.0f, kMapFrame);  // the opening banner is over, the fighter stands
    // The burst goes up 12 units ahead of the fighter and 3 above its feet, whatever the map's origin.
    Vec3 at{0, 0, 0};
    if (Object* player = world.find("Player")) at = player->transform().position();
    std::vector<Ref<Object>> burst;
    auto throwAll = [&] {
        for (Ref<Object>& c : burst)
            if (c) world.destroy(*c);
        burst.clear();
        for (int i = 0; i < coins; ++i) {
            Object* c = world.instantiate("Coin", {at.x + 12 + 0.05f * static_cast<float>(i % 40), at.y + 3, 0});
            c->get<Rigidbody2D>()->addImpulse({0.1f * static_cast<float>(i % 9 - 4), 10});
            burst.emplace_back(c);
        }
        world.step(kMapFrame);
    };
    if (coins) throwAll();
    int frame = 0;
    for (auto _ : state) {
        world.step(kMapFrame);
        if (coins && ++frame % 60 == 0) {
            state.PauseTiming();
            throwAll();
            state.ResumeTiming();
        }
    }
}

void BM_Level1Frame(benchmark::State& state) { level1Frames(state, 0); }
void BM_Level1FrameCoins(benchmark::State& state) { level1Frames(state, 100); }

}  // namespace

BENCHMARK(BM_MapLoad)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Level1FrameCoins)->Unit(benchmark::kMicrosecond);
