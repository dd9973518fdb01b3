// The mix's gain staging: the limiter's curve, and the fight combo's sounds mixed offline the way the
// mixer does it (each channel scaled to 16 bits and added with a hard clamp, then the post-mix pass).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/MixStage.h"
#include "engine/audio/SoundSynth.h"

namespace ff {
namespace {

TEST(MixStage, LimiterIsLinearBelowTheKneeAndNeverReachesFullScale) {
    EXPECT_EQ(mix::limit(0.0f), 0.0f);
    const float linearTop = mix::kKnee / mix::kMakeupGain;
    EXPECT_FLOAT_EQ(mix::limit(0.5f * linearTop), 0.5f * mix::kKnee);
    EXPECT_FLOAT_EQ(mix::limit(-linearTop), -mix::kKnee);
    float last = -2;
    for (int i = -1000; i <= 1000; ++i) {
        const float x = static_cast<float>(i) / 1000.0f;
        const float y = mix::limit(x);
        EXPECT_LT(std::fabs(y), 1.0f) << x;
        EXPECT_GE(y, last) << x;  // monotonic: louder in is never quieter out
        EXPECT_NEAR(mix::limit(-x), -y, 1e-6f);
        last = y;
    }
    // Continuous at the knee: no step a listener would hear as a click.
    EXPECT_NEAR(mix::limit(linearTop + 1e-4f), mix::limit(linearTop), 1e-3f);
}

struct Play {
    std::string clip;
    double at;  // seconds
};

// Mixes mono clips (and stereo music, folded to its left channel) at 44100 Hz the way SDL_mixer adds
// channels: each scaled by its volume into 16 bits, summed with a clamp. Returns the summed stream.
std::vector<int16_t> mixDown(const std::vector<Play>& plays, double seconds, float channelGain) {
    std::vector<int32_t> sum(static_cast<size_t>(seconds * kSynthSampleRate), 0);
    for (const Play& p : plays) {
        const Pcm* pcm = synthClip(p.clip);
        EXPECT_NE(pcm, nullptr) << p.clip;
        if (!pcm) continue;
        const size_t start = static_cast<size_t>(p.at * kSynthSampleRate);
        for (size_t f = 0; f < pcm->frames() && start + f < sum.size(); ++f) {
            const int32_t s = pcm->samples[f * static_cast<size_t>(pcm->channels)];
            sum[start + f] =
                std::clamp(sum[start + f] + static_cast<int32_t>(std::lround(s * channelGain)), -32768, 32767);
        }
    }
    return {sum.begin(), sum.end()};
}

size_t clipped(const std::vector<int16_t>& stream) {
    return static_cast<size_t>(
        std::count_if(stream.begin(), stream.end(), [](int16_t s) { return s >= 32767 || s <= -32768; }));
}

// The combo against a grunt over the level's music: punch, kick, second kick 0.185 s apart, each blow
// landing with the enemy's hit sound, the grunt's death, the fighter hurt in between.
const std::vector<Play> kCombo = {
    {"music_level", 0.0}, {"punch", 0.10}, {"enemy_hit", 0.14}, {"kick", 0.285},       {"enemy_hit", 0.325},
    {"hurt", 0.33},       {"kick2", 0.47}, {"enemy_hit", 0.51}, {"enemy_death", 0.52}, {"coin_throw", 0.55},
};

TEST(MixStage, TheFightCombosSoundsNeverClipTheMix) {
    // At full gain the overlapping blows run past full scale: the fault the staging mends.
    EXPECT_GT(clipped(mixDown(kCombo, 1.6, 1.0f)), 0u);

    std::vector<int16_t> staged = mixDown(kCombo, 1.6, mix::kChannelHeadroom);
    EXPECT_EQ(clipped(staged), 0u) << "the channels' sum saturated before the limiter";
    mix::softLimit(staged.data(), staged.size());
    EXPECT_EQ(clipped(staged), 0u);
    // Still loud: the makeup brings the blows back near the top of the range.
    const int16_t top = *std::max_element(staged.begin(), staged.end());
    EXPECT_GT(top, 0.6 * 32767);
}

}  // namespace
}  // namespace ff
