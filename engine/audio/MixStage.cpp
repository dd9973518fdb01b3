#include "engine/audio/MixStage.h"

#include <cmath>

namespace ff::mix {

float limit(float x) {
    const float y = x * kMakeupGain;
    const float a = std::fabs(y);
    if (a <= kKnee) return y;
    // tanh above the knee: continuous in value and slope at the knee, approaching 1 without reaching it.
    const float room = 1.0f - kKnee;
    const float bent = kKnee + room * std::tanh((a - kKnee) / room);
    return std::copysign(std::fmin(bent, 32766.0f / 32768.0f), y);
}

void softLimit(int16_t* samples, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        const float out = limit(static_cast<float>(samples[i]) / 32768.0f) * 32768.0f;
        samples[i] = static_cast<int16_t>(std::lround(out));
    }
}

}  // namespace ff::mix
