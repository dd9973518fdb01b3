// Scenes for measuring the enemies (the scene for trying them and the weapons, "FightTest", is a map):
//   "Bench100", "Bench1000"  flat ground with N patrolling grunts (no player anywhere near) and N loose
//                 crates at rest, for --bench and the benchmarks.
#pragma once

#include "platform/scene.h"

namespace ff {

void registerFightScenes();

// The benchmark scene's content: N grunts, each alone in a 16-unit lane walking a 6-unit patrol, and
// N resting 1x1 crates between the lanes. Used by the "BenchN" scenes and by bench/bench_enemies.cpp.
void buildEnemyBench(World& w, int enemies);
inline constexpr float kBenchLane = 16.0f;        // world units between neighbouring grunts
inline constexpr float kBenchPatrolHalf = 3.0f;   // each grunt walks lane centre ± this
inline constexpr float kBenchCrateOffset = 8.0f;  // a crate sits this far right of its grunt's lane centre

}  // namespace ff
