// Cost of synthesising the game's sounds at start-up. The cache fill spreads the clips over up to four
// threads, so the start-up wait is about the longest music loop; these figures are the single-thread work.
#include <benchmark/benchmark.h>

#include "content/ClipRecipes.h"
#include "engine/audio/SoundSynth.h"

namespace {

// Every clip, one after another on this thread: the whole start-up work.
void BM_SynthesiseEveryClip(benchmark::State& state) {
    ff::registerClipRecipes();
    const std::vector<std::string> names = ff::synthClipNames();
    for (auto _ : state)
        for (const std::string& n : names) benchmark::DoNotOptimize(ff::synthesiseClip(n).samples.data());
}
BENCHMARK(BM_SynthesiseEveryClip)->Unit(benchmark::kMillisecond);

// The effects alone (everything but the music loops): what a scene's first sounds wait for.
void BM_SynthesiseEffects(benchmark::State& state) {
    ff::registerClipRecipes();
    std::vector<std::string> names;
    for (const std::string& n : ff::synthClipNames())
        if (n.rfind("music_", 0) != 0) names.push_back(n);
    for (auto _ : state)
        for (const std::string& n : names) benchmark::DoNotOptimize(ff::synthesiseClip(n).samples.data());
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state, const char* name) {
    ff::registerClipRecipes();
    for (auto _ : state) benchmark::DoNotOptimize(ff::synthesiseClip(name).samples.data());
}
BENCHMARK_CAPTURE(BM_SynthesiseMusic, menu, "music_menu")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseMusic, level, "music_level")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SynthesiseMusic, boss, "music_boss")->Unit(benchmark::kMillisecond);

}  // namespace
