// The synthesiser: makes the clips of the table the game installs (platform/synth.h,
// content/ClipRecipes.h) and keeps them. Calling context: any thread; the cache is filled once, on first
// use after the table is installed (or by synthesiseAllClips()).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/synth.h"

namespace ff {

// Every installed clip name, in the table's order.
std::vector<std::string> synthClipNames();
// The cached clip, or nullptr for a name that is not ours. The first call synthesises every clip.
const Pcm* synthClip(std::string_view name);
// A clip's length in seconds without synthesising it (0 for an unknown name).
double synthClipSeconds(std::string_view name);
// A clip's one-line description (empty for an unknown name).
std::string_view synthClipDescription(std::string_view name);
// Fills the cache now (start-up); later synthClip() calls are lookups.
void synthesiseAllClips();
// Synthesises one clip afresh, bypassing the cache (benchmarks, tools). Empty Pcm for an unknown name.
Pcm synthesiseClip(std::string_view name);

// A RIFF/WAVE file image of a clip (PCM, 16-bit), for the mixer and for listening to a clip.
std::vector<uint8_t> pcmToWav(const Pcm& pcm);
bool writeWav(const Pcm& pcm, const std::string& path);

}  // namespace ff
