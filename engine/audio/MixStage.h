// Gain staging of the mix. SDL_mixer adds its channels with a hard clamp, so every channel plays at
// kChannelHeadroom of its volume (three full-scale clips can line up before the sum saturates), and the
// mixed stream is brought back up by kMakeupGain through a soft limiter that bends the top of the range
// toward full scale and never reaches it. One clip alone below the knee passes through linearly at
// kChannelHeadroom * kMakeupGain of its volume.
// Calling context: softLimit runs on the audio thread (the mixer's post-mix hook) and in tests.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ff::mix {

constexpr float kChannelHeadroom = 0.35f;  // of each channel's volume, before the mixer sums
constexpr float kMakeupGain = 2.0f;        // on the summed stream
constexpr float kKnee = 0.7f;              // of full scale: above it the limiter bends the curve

// One sample of the summed stream, -1..1 in, strictly inside -1..1 out.
float limit(float x);
// The post-mix pass over interleaved signed 16-bit samples, in place.
void softLimit(int16_t* samples, size_t count);

}  // namespace ff::mix
