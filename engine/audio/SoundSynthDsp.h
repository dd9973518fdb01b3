// The synthesiser's inner parts behind platform/synth.h: the band-limited oscillator, the state-variable
// filter, the envelope stepper and the run writer the note renderers are made of.
// Internal to engine/audio/SoundSynth*.cpp.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/synth.h"

namespace ff::synth {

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

}  // namespace ff::synth
