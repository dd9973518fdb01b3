// Note renderers and the float-to-PCM step of the synthesiser (see SoundSynthDsp.h).
#include "engine/audio/SoundSynthDsp.h"

#include <algorithm>
#include <cstring>

namespace ff::synth {

EnvGen::EnvGen(const Env& e, size_t n) {
    n = std::max<size_t>(n, 1);
    attackN_ = std::max<size_t>(1, samplesFor(e.attack));
    rampStep_ = 1.0f / static_cast<float>(attackN_);
    holdEnd_ = attackN_ + samplesFor(e.hold);
    const size_t releaseN = std::clamp<size_t>(samplesFor(e.release), 1, n);
    releaseStart_ = n - releaseN;
    relStep_ = 1.0f / static_cast<float>(releaseN);
    rel_ = static_cast<float>(releaseN - 1) * relStep_;
    sustain_ = e.sustain;
    span_ = 1.0f - e.sustain;
    coef_ = e.decay > 0 ? std::exp(-1.0f / (e.decay * kRate)) : 0.0f;
}

namespace {

// A filter whose cutoff glides exponentially; the coefficients are refreshed every 16 samples. The
// mode picks one of the three outputs by weight so that the per-sample path has no switch.
class SweptFilter {
public:
    SweptFilter(FilterMode m, float cut0, float cut1, float res, size_t len)
        : active_(m != FilterMode::None),
          sweeping_(cut1 > 0 && cut1 != cut0),
          c0_(cut0),
          ratio_(cut1 > 0 ? cut1 / cut0 : 1.0f),
          n_(static_cast<float>(std::max<size_t>(len, 1))),
          res_(res) {
        wl_ = m == FilterMode::LowPass ? 1.0f : 0.0f;
        wb_ = m == FilterMode::BandPass ? 1.0f : 0.0f;
        wh_ = m == FilterMode::HighPass ? 1.0f : 0.0f;
        svf_.set(c0_, res_);
    }
    float tick(float x, size_t i) {
        if (!active_) return x;
        if (sweeping_ && (i & 15) == 0) refresh(i);
        Svf::Out o = svf_.tick(x);
        return wl_ * o.lp + wb_ * o.bp + wh_ * o.hp;
    }

private:
    void refresh(size_t i) { svf_.set(c0_ * std::pow(ratio_, static_cast<float>(i) / n_), res_); }
    bool active_, sweeping_;
    float c0_, ratio_, n_, res_, wl_, wb_, wh_;
    Svf svf_;
};

}  // namespace

namespace {

template <Wave W>
void renderTone(Buf& out, size_t s0, size_t n, const Tone& t, bool wrap) {
    EnvGen env(t.env, n);
    Osc a(t.phase), b(t.phase);
    SweptFilter filt(t.filter, t.cutoff0, t.cutoff1, t.resonance, n);
    const float f1 = t.f1 > 0 ? t.f1 : t.f0;
    const size_t glideN = std::max<size_t>(1, t.glide > 0 ? samplesFor(t.glide) : n);
    const float glideStep = std::pow(f1 / t.f0, 1.0f / static_cast<float>(glideN));
    const float detune = std::exp2(t.detuneCents / 1200.0f);
    const bool twoVoices = t.detuneCents != 0;
    // Vibrato: the pitch factor 2^(depth/12 * sin) is refreshed every 8 samples (fast enough for <30 Hz).
    const float vibStep = 8.0f * t.vibratoHz / kRate, vibDepth = t.vibratoSemis / 12.0f;
    float hz = t.f0, vibPhase = 0, vib = 1.0f;
    addRun(out, s0, n, wrap, [&](size_t i) {
        if (vibDepth != 0 && (i & 7) == 0) {
            vib = std::exp2(vibDepth * sinCycle(vibPhase));
            vibPhase += vibStep;
            if (vibPhase >= 1.0f) vibPhase -= 1.0f;
        }
        const float f = hz * vib;
        float v = a.next<W>(f);
        if (twoVoices) v = 0.5f * (v + b.next<W>(f * detune));
        if (i < glideN) hz *= glideStep;
        return t.gain * env.next() * filt.tick(v, i);
    });
}

}  // namespace

void addTone(Buf& out, double start, double length, const Tone& t, bool wrap) {
    if (out.empty() || length <= 0) return;
    const size_t n = samplesFor(length), s0 = samplesFor(start);
    switch (t.wave) {
        case Wave::Sine:
            renderTone<Wave::Sine>(out, s0, n, t, wrap);
            break;
        case Wave::Triangle:
            renderTone<Wave::Triangle>(out, s0, n, t, wrap);
            break;
        case Wave::Saw:
            renderTone<Wave::Saw>(out, s0, n, t, wrap);
            break;
        case Wave::Square:
            renderTone<Wave::Square>(out, s0, n, t, wrap);
            break;
        case Wave::Pulse25:
            renderTone<Wave::Pulse25>(out, s0, n, t, wrap);
            break;
    }
}

void addNoise(Buf& out, double start, double length, const NoiseBurst& nb, Noise& rng, bool wrap) {
    if (out.empty() || length <= 0) return;
    const size_t n = samplesFor(length), s0 = samplesFor(start);
    EnvGen env(nb.env, n);
    SweptFilter filt(nb.filter, nb.cutoff0, nb.cutoff1, nb.resonance, n);
    addRun(out, s0, n, wrap, [&](size_t i) { return nb.gain * env.next() * filt.tick(rng.white(), i); });
}

void addPluck(Buf& out, double start, double length, float hz, float gain, float damping, Noise& rng, bool wrap) {
    if (out.empty() || length <= 0) return;
    const size_t n = samplesFor(length), s0 = samplesFor(start);
    const size_t period = std::max<size_t>(2, static_cast<size_t>(std::lround(kRate / hz)));
    Buf line(period);
    // A softened noise burst as the excitation: the string sounds round, not scratchy.
    float prev = 0;
    for (float& x : line) {
        prev = 0.5f * (prev + rng.white());
        x = prev;
    }
    Env e;
    e.attack = 0.001f;
    e.decay = 100.0f;  // the string's own damping shapes the fall; this only adds the end release
    e.sustain = 1.0f;
    e.release = std::min(0.02f, static_cast<float>(length) * 0.5f);
    EnvGen env(e, n);
    size_t p = 0;
    addRun(out, s0, n, wrap, [&](size_t) {
        size_t q = p + 1 == period ? 0 : p + 1;
        float y = line[p];
        line[p] = damping * 0.5f * (line[p] + line[q]);
        p = q;
        return gain * env.next() * y;
    });
}

void filterBuffer(Buf& buf, FilterMode mode, float cutoff, float resonance, bool wrap) {
    if (mode == FilterMode::None || buf.empty()) return;
    // The filter's recursion is the slow part, so the buffer is cut in four lanes that run side by side.
    // Each lane first settles its filter on the quarter second before it (for the first lane of a loop:
    // the loop's end); the state left by anything older has died away by then, so the seams match what
    // one filter over the whole buffer would give, and a loop's first sample follows its last.
    const size_t n = buf.size(), warm = samplesFor(0.25);
    const size_t lanes = n >= 8 * warm ? 4 : 1, seg = (n + lanes - 1) / lanes;
    SweptFilter f[4] = {{mode, cutoff, 0, resonance, n},
                        {mode, cutoff, 0, resonance, n},
                        {mode, cutoff, 0, resonance, n},
                        {mode, cutoff, 0, resonance, n}};
    for (size_t k = 0; k < lanes; ++k) {
        const size_t begin = k * seg;
        if (k == 0 && !wrap) continue;
        const size_t from = k == 0 ? n - std::min(n, warm) : begin - std::min(begin, warm);
        const size_t to = k == 0 ? n : begin;
        for (size_t i = from; i < to; ++i) f[k].tick(buf[i], 1);
    }
    if (lanes == 1) {
        for (size_t i = 0; i < n; ++i) buf[i] = f[0].tick(buf[i], 1);
        return;
    }
    float* a = buf.data();
    float* b = a + seg;
    float* c = a + 2 * seg;
    float* d = a + 3 * seg;
    const size_t lastLen = n - 3 * seg;
    for (size_t i = 0; i < seg; ++i) {
        a[i] = f[0].tick(a[i], 1);
        b[i] = f[1].tick(b[i], 1);
        c[i] = f[2].tick(c[i], 1);
        if (i < lastLen) d[i] = f[3].tick(d[i], 1);
    }
}

namespace {

typedef float V4 __attribute__((vector_size(16)));
typedef int32_t I4 __attribute__((vector_size(16)));

// Full scale is 32767; values are clamped to it and rounded half away from zero. A NaN (never made on
// purpose) becomes silence instead of undefined behaviour.
inline I4 toSamples4(V4 x, float scale) {
    const V4 one = {1, 1, 1, 1}, zero = {0, 0, 0, 0}, half = {0.5f, 0.5f, 0.5f, 0.5f};
    V4 v = x * scale;
    v = v > one ? one : v;
    v = v < -one ? -one : v;
    v = v == v ? v : zero;
    v *= 32767.0f;
    v += v >= zero ? half : -half;
    return __builtin_convertvector(v, I4);
}

int16_t toSample(float x, float scale) {
    V4 v = {x, 0, 0, 0};
    return static_cast<int16_t>(toSamples4(v, scale)[0]);
}

// Converts n floats to 16-bit samples written every `stride` values of out.
void toSamples(const float* in, size_t n, float scale, int16_t* out, size_t stride) {
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        V4 x;
        std::memcpy(&x, in + i, sizeof x);
        I4 q = toSamples4(x, scale);
        for (int k = 0; k < 4; ++k) out[(i + static_cast<size_t>(k)) * stride] = static_cast<int16_t>(q[k]);
    }
    for (; i < n; ++i) out[i * stride] = toSample(in[i], scale);
}

float peakOf(const Buf& b) {
    V4 m = {0, 0, 0, 0};
    size_t i = 0;
    for (; i + 4 <= b.size(); i += 4) {
        V4 x;
        std::memcpy(&x, b.data() + i, sizeof x);
        V4 ax = reinterpret_cast<V4>(reinterpret_cast<I4>(x) & 0x7fffffff);  // |x|
        m = ax > m ? ax : m;                                                 // a NaN compares false and is skipped
    }
    float r = std::max(std::max(m[0], m[1]), std::max(m[2], m[3]));
    for (; i < b.size(); ++i) r = std::max(r, std::fabs(b[i]));
    return r;
}

}  // namespace

namespace {
// Takes out the clip's DC: a 20 Hz high-pass (below anything we synthesise on purpose, so a silent start
// stays silent), then whatever mean is left, a shift small enough for the fades to hide. An offset would
// cost the mix headroom and thump where a sound starts or stops. A loop is filtered round its seam.
void removeDc(Buf& buf, bool loops) {
    if (buf.empty()) return;
    filterBuffer(buf, FilterMode::HighPass, 20.0f, 0.0f, loops);
    double sum = 0;
    for (float v : buf) sum += v;
    const float mean = static_cast<float>(sum / static_cast<double>(buf.size()));
    for (float& v : buf) v -= mean;
}
}  // namespace

Pcm finishMono(Buf buf, float peak, bool loops) {
    removeDc(buf, loops);
    if (!loops && !buf.empty()) {
        // 1 ms in, 4 ms out: a clip never starts or stops on a step, which would click.
        const size_t in = std::min(buf.size(), samplesFor(0.001)), outN = std::min(buf.size(), samplesFor(0.004));
        for (size_t i = 0; i < in; ++i) buf[i] *= static_cast<float>(i) / static_cast<float>(in);
        for (size_t i = 0; i < outN; ++i) buf[buf.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(outN);
    }
    float m = peakOf(buf);
    float scale = m > 0 ? peak / m : 0.0f;
    Pcm pcm;
    pcm.channels = 1;
    pcm.loops = loops;
    pcm.samples.resize(buf.size());
    toSamples(buf.data(), buf.size(), scale, pcm.samples.data(), 1);
    return pcm;
}

Pcm finishStereo(Buf left, Buf right, float peak, bool loops) {
    removeDc(left, loops);
    removeDc(right, loops);
    float m = std::max(peakOf(left), peakOf(right));
    float scale = m > 0 ? peak / m : 0.0f;
    Pcm pcm;
    pcm.channels = 2;
    pcm.loops = loops;
    const size_t n = std::min(left.size(), right.size());
    pcm.samples.resize(n * 2);
    toSamples(left.data(), n, scale, pcm.samples.data(), 2);
    toSamples(right.data(), n, scale, pcm.samples.data() + 1, 2);
    return pcm;
}

}  // namespace ff::synth
