// Measurements of a synthesised clip for the audio tests: level, envelope, spectrum, seams.
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <vector>

#include "engine/audio/SoundSynth.h"

namespace ff::test {

// One channel (0 left / mono, 1 right) as floats in [-1, 1].
inline std::vector<float> channel(const Pcm& p, int ch) {
    std::vector<float> out(p.frames());
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = p.samples[i * static_cast<size_t>(p.channels) + static_cast<size_t>(ch)] / 32768.0f;
    return out;
}

// Left and right averaged.
inline std::vector<float> mono(const Pcm& p) {
    std::vector<float> out = channel(p, 0);
    if (p.channels == 2) {
        std::vector<float> r = channel(p, 1);
        for (size_t i = 0; i < out.size(); ++i) out[i] = 0.5f * (out[i] + r[i]);
    }
    return out;
}

inline float peak(const std::vector<float>& x) {
    float m = 0;
    for (float v : x) m = std::max(m, std::fabs(v));
    return m;
}

inline float rms(const std::vector<float>& x) {
    double s = 0;
    for (float v : x) s += static_cast<double>(v) * v;
    return x.empty() ? 0.0f : static_cast<float>(std::sqrt(s / static_cast<double>(x.size())));
}

inline void fft(std::vector<std::complex<float>>& a) {
    const size_t n = a.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const float ang = -2.0f * 3.14159265f / static_cast<float>(len);
        const std::complex<float> wl(std::cos(ang), std::sin(ang));
        for (size_t i = 0; i < n; i += len) {
            std::complex<float> w(1);
            for (size_t k = 0; k < len / 2; ++k) {
                std::complex<float> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= wl;
            }
        }
    }
}

// What a clip sounds like, coarsely: its length, its loudness over time and where its energy sits in
// frequency. Two clips with near-equal fingerprints would be heard as the same sound.
struct Fingerprint {
    double seconds = 0;
    std::vector<float> envelope;  // RMS in 16 equal slices, the loudest = 1
    std::vector<float> bands;     // share of the energy in 16 log-spaced bands from 40 Hz to 16 kHz
    float centroid = 0;           // Hz, the energy-weighted mean frequency
};

inline Fingerprint fingerprint(const Pcm& p) {
    Fingerprint f;
    f.seconds = p.seconds();
    std::vector<float> x = mono(p);
    f.envelope.assign(16, 0.0f);
    for (size_t s = 0; s < 16; ++s) {
        size_t a = x.size() * s / 16, b = x.size() * (s + 1) / 16;
        f.envelope[s] = rms(std::vector<float>(x.begin() + static_cast<long>(a), x.begin() + static_cast<long>(b)));
    }
    float emax = *std::max_element(f.envelope.begin(), f.envelope.end());
    for (float& e : f.envelope) e = emax > 0 ? e / emax : 0;

    constexpr size_t kN = 2048;
    std::vector<double> power(kN / 2, 0.0);
    const size_t hop = std::max<size_t>(kN / 2, x.size() / 64);  // at most ~64 frames, long clips sampled
    for (size_t start = 0; start + kN <= std::max(x.size(), kN); start += hop) {
        std::vector<std::complex<float>> a(kN);
        for (size_t i = 0; i < kN; ++i) {
            float w = 0.5f - 0.5f * std::cos(2.0f * 3.14159265f * static_cast<float>(i) / kN);
            a[i] = start + i < x.size() ? x[start + i] * w : 0.0f;
        }
        fft(a);
        for (size_t k = 0; k < kN / 2; ++k) power[k] += std::norm(a[k]);
    }
    f.bands.assign(16, 0.0f);
    double total = 0, weighted = 0;
    for (size_t k = 1; k < kN / 2; ++k) {
        double hz = static_cast<double>(k) * p.sampleRate / kN;
        total += power[k];
        weighted += power[k] * hz;
        double pos = std::log2(hz / 40.0) / std::log2(16000.0 / 40.0) * 16.0;
        int band = std::clamp(static_cast<int>(pos), 0, 15);
        f.bands[static_cast<size_t>(band)] += static_cast<float>(power[k]);
    }
    for (float& b : f.bands) b = total > 0 ? static_cast<float>(b / total) : 0;
    f.centroid = total > 0 ? static_cast<float>(weighted / total) : 0;
    return f;
}

// 0 for the same sound; about 0.3 and more for sounds a listener tells apart.
inline double difference(const Fingerprint& a, const Fingerprint& b) {
    double d = std::fabs(std::log(a.seconds / b.seconds));
    double bands = 0, env = 0;
    for (size_t i = 0; i < 16; ++i) {
        bands += std::fabs(a.bands[i] - b.bands[i]);
        env += std::fabs(a.envelope[i] - b.envelope[i]);
    }
    return d + bands + env / 16.0;
}

// How far apart neighbouring samples usually are: the 99.9th percentile of |x[i+1] - x[i]|.
inline float typicalStep(const std::vector<float>& x) {
    std::vector<float> d;
    d.reserve(x.size());
    for (size_t i = 1; i < x.size(); ++i) d.push_back(std::fabs(x[i] - x[i - 1]));
    if (d.empty()) return 0;
    size_t k = d.size() * 999 / 1000;
    std::nth_element(d.begin(), d.begin() + static_cast<long>(k), d.end());
    return d[k];
}

}  // namespace ff::test
