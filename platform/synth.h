// The sound synthesiser's building blocks, for the game's clip recipes (content/ClipRecipes*.cpp):
// deterministic noise, the note renderers (a pitched tone, a filtered noise burst, a plucked string),
// mixing, whole-buffer filters and the finish into 16-bit PCM. The engine renders the notes and makes
// the clips from the table the game installs. All times in seconds, frequencies in Hz, levels linear
// (1 = full). Calling context: any thread (every function works on the caller's buffers only).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace ff {

constexpr int kSynthSampleRate = 44100;

// A synthesised clip: interleaved 16-bit samples.
struct Pcm {
    int sampleRate = kSynthSampleRate;
    int channels = 1;              // 1 mono, 2 stereo (left, right)
    bool loops = false;            // made to repeat seamlessly
    std::vector<int16_t> samples;  // frames() * channels values
    size_t frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
    double seconds() const { return static_cast<double>(frames()) / sampleRate; }
};

// One clip the game makes: its recipe renders exactly `seconds` of audio.
struct ClipRecipe {
    const char* name;
    double seconds;
    const char* description;  // one line: what it sounds like and when it plays
    Pcm (*render)(double seconds);
};

// Installs the game's clips (a table that lives as long as the program). Call before the first clip is
// asked for; until then the synthesiser knows no clip. The first table stays: later calls do nothing.
void installClipRecipes(const ClipRecipe* table, size_t count);

namespace synth {

constexpr float kRate = static_cast<float>(kSynthSampleRate);
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

using Buf = std::vector<float>;

inline size_t samplesFor(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
inline float midiHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

// sin(2 pi t) for t in [0, 1): a parabola refined once; error below 0.1 %, harmonics near -60 dB, and
// no table or library call in the inner loops.
inline float sinCycle(float t) {
    float x = t < 0.5f ? t : t - 1.0f;  // [-0.5, 0.5)
    float y = 8.0f * x - 16.0f * x * std::fabs(x);
    return y + 0.225f * (y * std::fabs(y) - y);
}

// Deterministic white noise (xorshift32): the same clip comes out bit-identical on every run.
class Noise {
public:
    explicit Noise(uint32_t seed) : s_(seed ? seed : 0x9e3779b9u) {}
    float white() {  // uniform in [-1, 1)
        s_ ^= s_ << 13;
        s_ ^= s_ >> 17;
        s_ ^= s_ << 5;
        return static_cast<float>(s_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    uint32_t s_;
};

enum class Wave { Sine, Triangle, Saw, Square, Pulse25 };
enum class FilterMode { None, LowPass, BandPass, HighPass };

// Amplitude envelope: linear attack to 1, hold, exponential fall (time constant `decay`) towards
// `sustain`, and a linear release over the last `release` seconds of the note.
struct Env {
    float attack = 0.004f;
    float hold = 0.0f;
    float decay = 0.2f;
    float sustain = 0.0f;
    float release = 0.01f;
};

// A pitched note. The pitch glides exponentially from f0 to f1 over `glide` seconds (0: the whole note).
struct Tone {
    float f0 = 440;
    float f1 = 0;  // 0: no glide
    float glide = 0;
    Wave wave = Wave::Sine;
    float gain = 1;
    Env env;
    float vibratoHz = 0, vibratoSemis = 0;
    float detuneCents = 0;  // non-zero: a second voice this far sharp (a chorused, wider sound)
    FilterMode filter = FilterMode::None;
    float cutoff0 = 2000, cutoff1 = 0;  // filter sweep (0: fixed), same timing as the note
    float resonance = 0;
    float phase = 0;  // starting phase of the oscillator, 0..1
};

// Filtered white noise: the cutoff sweeps exponentially from cutoff0 to cutoff1 over the burst.
struct NoiseBurst {
    FilterMode filter = FilterMode::LowPass;
    float cutoff0 = 2000, cutoff1 = 0;
    float resonance = 0;
    float gain = 1;
    Env env;
};

// Renderers: add a note into `out` from `start` for `length` seconds. With wrap the writes past the end
// come round to the start (a loop's tails), otherwise they are cut at the end of the buffer.
void addTone(Buf& out, double start, double length, const Tone& tone, bool wrap = false);
void addNoise(Buf& out, double start, double length, const NoiseBurst& burst, Noise& rng, bool wrap = false);
// A plucked string (Karplus-Strong): a noise burst circulating through a damped delay line.
void addPluck(Buf& out, double start, double length, float hz, float gain, float damping, Noise& rng,
              bool wrap = false);

// dst[i] += gain * src[i] for i in [0, n), four samples at a time (the mixing and copying of notes
// is most of a music loop's work once the notes themselves are cached).
inline void mixScaled(float* dst, const float* src, size_t n, float gain) {
    typedef float V4 __attribute__((vector_size(16)));
    const V4 g = {gain, gain, gain, gain};
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        V4 a, b;
        std::memcpy(&a, dst + i, sizeof a);
        std::memcpy(&b, src + i, sizeof b);
        a += g * b;
        std::memcpy(dst + i, &a, sizeof a);
    }
    for (; i < n; ++i) dst[i] += gain * src[i];
}

// Adds gain * src into out from `start`, coming round to the start of out past its end (a loop).
inline void mixScaledWrapped(Buf& out, size_t start, const Buf& src, float gain) {
    if (out.empty()) return;
    size_t pos = start % out.size(), done = 0;
    while (done < src.size()) {
        const size_t run = std::min(src.size() - done, out.size() - pos);
        mixScaled(out.data() + pos, src.data() + done, run, gain);
        done += run;
        pos = 0;
    }
}

// Filters a whole buffer in place (a track of chords shares one filter instead of one per note). With
// wrap the buffer is a loop: its first sample is filtered as if it followed the last.
void filterBuffer(Buf& buf, FilterMode mode, float cutoff, float resonance, bool wrap);

// Turns a float clip into 16-bit PCM: its mean removed (no DC offset), gentle fade-in/out against clicks
// (not for loops), peak normalised to `peak` (0..1 of full scale).
Pcm finishMono(Buf buf, float peak = 0.89f, bool loops = false);
Pcm finishStereo(Buf left, Buf right, float peak = 0.89f, bool loops = true);

}  // namespace synth
}  // namespace ff
