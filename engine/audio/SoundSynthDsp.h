// The building blocks of the sound synthesiser: oscillators, noise, envelopes, filters and the two
// note renderers (a pitched tone, a filtered noise burst) that every clip and music track is made of.
// Internal to engine/SoundSynth*.cpp. All times in seconds, frequencies in Hz, levels linear (1 = full).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/audio/SoundSynth.h"

namespace ff::synth {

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

// Band-limited step correction for saw and square edges (keeps high notes from aliasing into hiss).
inline float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// A free-running oscillator; next<W>() advances one sample at the given frequency. Output in [-1, 1].
// The shape is a template argument so that a note's inner loop has no per-sample switch.
class Osc {
public:
    explicit Osc(float phase = 0) : phase_(phase) {}
    template <Wave W>
    float next(float hz) {
        const float dt = hz / kRate;
        const float t = phase_;
        float v;
        if constexpr (W == Wave::Sine) {
            v = sinCycle(t);
        } else if constexpr (W == Wave::Triangle) {  // in phase with the sine: 0 at t = 0, peak at 0.25
            float u = t + 0.75f;
            if (u >= 1.0f) u -= 1.0f;
            v = 4.0f * std::fabs(u - 0.5f) - 1.0f;
        } else if constexpr (W == Wave::Saw) {
            v = 2.0f * t - 1.0f - polyBlep(t, dt);
        } else {
            constexpr float width = W == Wave::Square ? 0.5f : 0.25f;
            v = (t < width ? 1.0f : -1.0f) + polyBlep(t, dt);
            float t2 = t - width;
            if (t2 < 0) t2 += 1.0f;
            v -= polyBlep(t2, dt);
        }
        phase_ += dt;
        if (phase_ >= 1.0f) phase_ -= 1.0f;  // dt < 1: one step never crosses more than one cycle
        return v;
    }

private:
    float phase_;
};

// Zero-delay-feedback state-variable filter: low, band and high pass at once.
class Svf {
public:
    struct Out {
        float lp, bp, hp;
    };
    // cutoff in Hz (clamped below Nyquist), resonance 0 (none) .. ~0.95 (ringing).
    void set(float cutoff, float resonance) {
        float fc = std::fmin(std::fmax(cutoff, 10.0f), kRate * 0.45f);
        g_ = std::tan(kPi * fc / kRate);
        k_ = 2.0f - 2.0f * std::fmin(std::fmax(resonance, 0.0f), 0.98f);
        a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    }
    Out tick(float x) {
        float v3 = x - ic2_;
        float v1 = a1_ * (ic1_ + g_ * v3);
        float v2 = ic2_ + g_ * v1;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }

private:
    float g_ = 0.1f, k_ = 2.0f, a1_ = 1.0f, ic1_ = 0, ic2_ = 0;
};

// Amplitude envelope: linear attack to 1, hold, exponential fall (time constant `decay`) towards
// `sustain`, and a linear release over the last `release` seconds of the note.
struct Env {
    float attack = 0.004f;
    float hold = 0.0f;
    float decay = 0.2f;
    float sustain = 0.0f;
    float release = 0.01f;
};

// Steps an Env through a note of n samples, one value per call: only adds and multiplies per sample.
class EnvGen {
public:
    EnvGen(const Env& e, size_t n);
    float next() {
        float e;
        if (i_ < attackN_) {
            e = ramp_;
            ramp_ += rampStep_;
        } else if (i_ < holdEnd_) {
            e = 1.0f;
        } else {
            e = sustain_ + span_ * dec_;
            dec_ *= coef_;
        }
        if (i_ >= releaseStart_) {  // falls to exactly 0 on the note's last sample
            e *= rel_;
            rel_ -= relStep_;
            if (rel_ < 0) rel_ = 0;
        }
        ++i_;
        return e;
    }

private:
    size_t i_ = 0, attackN_, holdEnd_, releaseStart_;
    float ramp_ = 0, rampStep_, sustain_, span_, coef_, dec_ = 1.0f, rel_, relStep_;
};

// Calls fn(i) for i in [0, n) and adds its value into out at start + i; with wrap the writes past the
// end come round to the start, otherwise they stop there. One bounds check per run, not per sample.
template <class Fn>
inline void addRun(Buf& out, size_t start, size_t n, bool wrap, Fn&& fn) {
    const size_t size = out.size();
    if (size == 0) return;
    size_t pos = start;
    if (pos >= size) {
        if (!wrap) return;
        pos %= size;
    }
    size_t i = 0;
    while (i < n) {
        const size_t run = std::min(n - i, size - pos);
        float* d = out.data() + pos;
        for (size_t j = 0; j < run; ++j) d[j] += fn(i + j);
        i += run;
        if (!wrap) break;
        pos = 0;
    }
}

enum class FilterMode { None, LowPass, BandPass, HighPass };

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

// Clip recipes (SoundSynthEffects.cpp, SoundSynthFighters.cpp, SoundSynthMusic.cpp): each renders exactly
// `seconds` of audio. A music loop's length is set by its tempo and bars; the clip table states the same.
namespace recipes {
Pcm levelStart(double s);
Pcm nextLevel(double s);
Pcm uiClick(double s);
Pcm lose(double s);
Pcm victory(double s);
Pcm checkpoint(double s);
Pcm coin(double s);
Pcm coinThrow(double s);
Pcm door(double s);
Pcm itemGranted(double s);
Pcm pickup(double s);
Pcm chestOpen(double s);
Pcm heart(double s);
Pcm levelText(double s);
Pcm explosion(double s);
Pcm jump(double s);
Pcm land(double s);
Pcm gunShot(double s);
Pcm playerDeath(double s);
Pcm hurt(double s);
Pcm step(double s);
Pcm bowRelease(double s);
Pcm punch(double s);
Pcm kick(double s);
Pcm kick2(double s);
Pcm swordSwing1(double s);
Pcm swordSwing2(double s);
Pcm swordSwing3(double s);
Pcm enemyDeath(double s);
Pcm enemyHit(double s);
Pcm arrowHit(double s);
Pcm laserLoop(double s);
Pcm musicMenu(double s);
Pcm musicLevel(double s);
Pcm musicBoss(double s);
}  // namespace recipes

}  // namespace ff::synth
