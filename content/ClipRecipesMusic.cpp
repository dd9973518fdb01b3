// Music loops: a chord progression with drums, bass, a lead melody and an accompaniment part, rendered
// straight into a loop-length stereo buffer. Notes that ring past the end come round to the start
// (wrap), and the last bar's notes are released before the seam, so the loop repeats without a click.
// Tempos are chosen so that a beat is a whole number of samples (44100 * 60 / bpm).
#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <string>

#include "content/ClipRecipesParts.h"

namespace ff::synth::recipes {

namespace {

struct Note {
    float midi;   // 0 = rest
    float beats;  // length
};

// One instrument's part: its level and place in the stereo field. Most parts are written straight into
// the stereo mix; a part with a filter of its own collects in its own buffer, filtered as a whole at the end.
struct Track {
    float gainLeft, gainRight;
    FilterMode filter = FilterMode::None;
    float cutoff = 0;
    Buf own;  // only for a filtered part
};

// A loop being composed. Identical notes and drum hits are rendered once and copied to every place they
// sound (as a drum machine plays one sample), which keeps start-up synthesis cheap.
class Song {
public:
    enum class Drum { Kick, Snare, Clap, Hat, OpenHat, Count };

    Song(float bpm, int bars, uint32_t seed)
        : beat_(60.0 / bpm),
          length_(beat_ * 4 * bars),
          rng_(seed),
          left_(samplesFor(length_), 0.0f),
          right_(left_.size(), 0.0f) {}
    double beat() const { return beat_; }
    double bar() const { return beat_ * 4; }
    // pan: -1 left .. 1 right, constant power.
    Track& track(float gain, float pan, FilterMode filter = FilterMode::None, float cutoff = 0) {
        const float a = (pan + 1.0f) * kPi / 4.0f;
        tracks_.push_back({gain * std::cos(a), gain * std::sin(a), filter, cutoff, {}});
        Track& t = tracks_.back();
        if (filter != FilterMode::None) t.own.assign(left_.size(), 0.0f);
        return t;
    }

    void tone(Track& t, double at, double len, const Tone& tone) {
        std::string key(reinterpret_cast<const char*>(&tone), sizeof tone);
        key.append(reinterpret_cast<const char*>(&len), sizeof len);
        place(t, at, cached('t' + key, len, [&](Buf& b) { addTone(b, 0, len, tone); }));
    }
    void pluck(Track& t, double at, double len, float hz, float gain) {
        std::string key(reinterpret_cast<const char*>(&hz), sizeof hz);
        key.append(reinterpret_cast<const char*>(&len), sizeof len);
        place(t, at, cached('p' + key, len, [&](Buf& b) { addPluck(b, 0, len, hz, 1.0f, 0.996f, rng_); }), gain);
    }
    void drum(Track& t, Drum d, double at, float gain = 1.0f) {
        Buf& hit = kit_[static_cast<int>(d)];
        if (hit.empty()) renderDrum(d, hit);
        place(t, at, hit, gain);
    }
    // Lays a melody out note after note from `at`; each note sounds for `gate` of its length.
    void melody(Track& t, double at, const Note* notes, size_t count, Tone voice, float gate) {
        for (size_t i = 0; i < count; ++i) {
            double len = notes[i].beats * beat_;
            if (notes[i].midi > 0) {
                voice.f0 = midiHz(notes[i].midi);
                tone(t, at, len * gate, voice);
            }
            at += len;
        }
    }

    // Filters the parts that have a filter, mixes them in and makes the stereo clip.
    Pcm finish(float peak) {
        for (Track& t : tracks_) {
            if (t.own.empty()) continue;
            filterBuffer(t.own, t.filter, t.cutoff, 0, true);
            mixScaled(left_.data(), t.own.data(), left_.size(), t.gainLeft);
            mixScaled(right_.data(), t.own.data(), right_.size(), t.gainRight);
        }
        return finishStereo(left_, right_, peak, true);
    }

private:
    template <class Render>
    const Buf& cached(const std::string& key, double len, Render&& render) {
        auto it = notes_.find(key);
        if (it == notes_.end()) {
            it = notes_.emplace(key, Buf(samplesFor(len), 0.0f)).first;
            render(it->second);
        }
        return it->second;
    }
    // Every part wraps: a note or hit ringing past the loop's end sounds again at its start.
    void place(Track& t, double at, const Buf& note, float gain = 1.0f) {
        const size_t start = samplesFor(at);
        if (!t.own.empty()) {
            mixScaledWrapped(t.own, start, note, gain);
        } else {
            mixScaledWrapped(left_, start, note, gain * t.gainLeft);
            mixScaledWrapped(right_, start, note, gain * t.gainRight);
        }
    }
    void renderDrum(Drum d, Buf& b) {
        switch (d) {
            case Drum::Kick:
                b.assign(samplesFor(0.35), 0.0f);
                addTone(b, 0, 0.35,
                        {.f0 = 150,
                         .f1 = 45,
                         .glide = 0.09f,
                         .gain = 1.0f,
                         .env = {.attack = 0.001f, .decay = 0.11f, .release = 0.05f}});
                addNoise(b, 0, 0.02,
                         {.filter = FilterMode::LowPass,
                          .cutoff0 = 3000,
                          .gain = 0.25f,
                          .env = {.attack = 0.0005f, .decay = 0.003f}},
                         rng_);
                break;
            case Drum::Snare:
                b.assign(samplesFor(0.2), 0.0f);
                addNoise(b, 0, 0.2,
                         {.filter = FilterMode::BandPass,
                          .cutoff0 = 2200,
                          .cutoff1 = 1500,
                          .resonance = 0.2f,
                          .gain = 0.8f,
                          .env = {.attack = 0.0005f, .decay = 0.055f}},
                         rng_);
                addTone(b, 0, 0.12, {.f0 = 200, .f1 = 160, .gain = 0.5f, .env = {.attack = 0.0005f, .decay = 0.04f}});
                break;
            case Drum::Clap:  // three quick bursts, the last one left to ring
                b.assign(samplesFor(0.18), 0.0f);
                for (int i = 0; i < 3; ++i)
                    addNoise(b, 0.011 * i, i == 2 ? 0.15 : 0.02,
                             {.filter = FilterMode::BandPass,
                              .cutoff0 = 1300,
                              .resonance = 0.3f,
                              .gain = 0.6f,
                              .env = {.attack = 0.0005f, .decay = i == 2 ? 0.05f : 0.006f}},
                             rng_);
                break;
            case Drum::Hat:
            case Drum::OpenHat: {
                const bool open = d == Drum::OpenHat;
                b.assign(samplesFor(open ? 0.25 : 0.08), 0.0f);
                addNoise(b, 0, open ? 0.25 : 0.08,
                         {.filter = FilterMode::HighPass,
                          .cutoff0 = 7500,
                          .gain = 1.0f,
                          .env = {.attack = 0.0005f, .decay = open ? 0.08f : 0.016f}},
                         rng_);
                break;
            }
            case Drum::Count:
                break;
        }
    }

    double beat_, length_;
    Noise rng_;
    std::deque<Track> tracks_;  // a deque: the references track() hands out stay valid
    Buf left_, right_;
    std::map<std::string, Buf> notes_;
    Buf kit_[static_cast<int>(Drum::Count)];
};

using Drum = Song::Drum;

// A tom: a sine falling in pitch (the boss loop's fill).
Tone tom(float hz) {
    return {.f0 = hz,
            .f1 = hz * 0.6f,
            .glide = 0.2f,
            .gain = 0.8f,
            .env = {.attack = 0.001f, .decay = 0.12f, .release = 0.04f}};
}

}  // namespace

// Calm and bright: C - Am - F - G twice; soft pad, plucked arpeggio, round bass, triangle lead.
Pcm musicMenu(double) {
    Song s(120, 8, 101);
    const float root[8] = {48, 45, 41, 43, 48, 45, 41, 43};
    const float chord[8][3] = {{60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 67},
                               {60, 64, 67}, {57, 60, 64}, {57, 60, 65}, {59, 62, 65}};
    Track& drums = s.track(0.55f, 0.0f);
    Track& hats = s.track(0.15f, 0.3f);
    Track& bass = s.track(0.8f, 0.0f);
    Track& pad = s.track(0.35f, -0.15f, FilterMode::LowPass, 1100);
    Track& arp = s.track(0.4f, -0.4f);
    Track& lead = s.track(0.55f, 0.2f);
    for (int bar = 0; bar < 8; ++bar) {
        const double t0 = bar * s.bar();
        for (int q = 0; q < 4; ++q) {
            const double t = t0 + q * s.beat();
            s.drum(drums, q % 2 == 0 ? Drum::Kick : Drum::Clap, t);
            s.drum(hats, Drum::Hat, t + s.beat() / 2);
        }
        for (int q : {0, 2})  // root on beats 1 and 3, a fifth above on the "and" of 4
            s.tone(bass, t0 + q * s.beat(), s.beat() * 1.4,
                   {.f0 = midiHz(root[bar]),
                    .wave = Wave::Triangle,
                    .gain = 1.0f,
                    .env = {.attack = 0.005f, .decay = 0.4f, .sustain = 0.5f, .release = 0.08f}});
        s.tone(bass, t0 + 3.5 * s.beat(), s.beat() * 0.4,
               {.f0 = midiHz(root[bar] + 7),
                .wave = Wave::Triangle,
                .gain = 0.8f,
                .env = {.attack = 0.005f, .decay = 0.2f, .release = 0.05f}});
        for (float n : chord[bar])
            s.tone(pad, t0, s.bar() - 0.05,
                   {.f0 = midiHz(n),
                    .wave = Wave::Saw,
                    .gain = 0.3f,
                    .env = {.attack = 0.35f, .decay = 1.5f, .sustain = 0.6f, .release = 0.5f},
                    .detuneCents = 9});
        const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int e = 0; e < 8; ++e)
            s.pluck(arp, t0 + e * s.beat() / 2, s.beat() * 0.9, midiHz(chord[bar][order[e]] + 12), 0.6f);
    }
    static const Note tune[] = {{76, 1}, {79, 1}, {84, 1.5f}, {83, 0.5f}, {81, 2},    {76, 1},    {79, 1},
                                {77, 1}, {81, 1}, {84, 1},    {81, 1},    {79, 3},    {74, 1},    {76, 1},
                                {79, 1}, {84, 1}, {88, 1},    {86, 1.5f}, {84, 0.5f}, {81, 2},    {77, 1},
                                {81, 1}, {79, 1}, {77, 1},    {74, 1},    {71, 1},    {79, 1.5f}, {0, 0.5f}};
    s.melody(lead, 0, tune, std::size(tune),
             {.wave = Wave::Triangle,
              .gain = 0.7f,
              .env = {.attack = 0.01f, .decay = 0.5f, .sustain = 0.5f, .release = 0.08f},
              .vibratoHz = 5,
              .vibratoSemis = 0.12f,
              .detuneCents = 6},
             0.92f);
    return s.finish(0.8f);
}

// Driving: Am - F - C - G, Am - F - G - E; four-on-the-floor, bouncing saw bass, off-beat stabs, pulse lead.
Pcm musicLevel(double) {
    Song s(126, 8, 202);
    const float root[8] = {45, 41, 48, 43, 45, 41, 43, 40};
    const float chord[8][3] = {{69, 72, 76}, {69, 72, 77}, {67, 72, 76}, {67, 71, 74},
                               {69, 72, 76}, {69, 72, 77}, {67, 71, 74}, {68, 71, 76}};
    Track& drums = s.track(0.6f, 0.0f);
    Track& hats = s.track(0.15f, 0.35f);
    Track& bass = s.track(0.55f, 0.0f);
    Track& stabs = s.track(0.3f, -0.35f, FilterMode::LowPass, 2200);
    Track& lead = s.track(0.42f, 0.15f);
    for (int bar = 0; bar < 8; ++bar) {
        const double t0 = bar * s.bar();
        for (int q = 0; q < 4; ++q) {
            const double t = t0 + q * s.beat();
            s.drum(drums, Drum::Kick, t);
            if (q % 2 == 1) s.drum(drums, Drum::Snare, t);
            for (int x = 0; x < 4; ++x) s.drum(hats, Drum::Hat, t + x * s.beat() / 4, x == 2 ? 1.0f : 0.5f);
        }
        if (bar == 7) s.drum(drums, Drum::Snare, t0 + 3.75 * s.beat(), 0.6f);  // a pickup into the top
        for (int e = 0; e < 8; ++e)  // eighths, bouncing between root and octave
            s.tone(bass, t0 + e * s.beat() / 2, s.beat() * 0.45,
                   {.f0 = midiHz(root[bar] + (e % 2 ? 12.0f : 0.0f)),
                    .wave = Wave::Saw,
                    .gain = 1.0f,
                    .env = {.attack = 0.003f, .decay = 0.12f, .sustain = 0.3f, .release = 0.03f},
                    .filter = FilterMode::LowPass,
                    .cutoff0 = 1400,
                    .cutoff1 = 350,
                    .resonance = 0.4f});
        for (int q = 0; q < 4; ++q)
            for (float n : chord[bar])
                s.tone(stabs, t0 + (q + 0.5) * s.beat(), s.beat() * 0.3,
                       {.f0 = midiHz(n),
                        .wave = Wave::Square,
                        .gain = 0.3f,
                        .env = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.2f, .release = 0.03f}});
    }
    static const Note tune[] = {{69, .5f}, {72, .5f}, {76, 1},   {74, .5f},  {72, .5f}, {71, .5f}, {72, .5f}, {72, .5f},
                                {69, .5f}, {77, 1},   {76, .5f}, {74, .5f},  {72, 1},   {76, 1},   {79, .5f}, {76, .5f},
                                {72, 1},   {74, .5f}, {76, .5f}, {74, 1.5f}, {71, .5f}, {67, 1},   {71, .5f}, {74, .5f},
                                {76, .5f}, {81, .5f}, {79, .5f}, {76, .5f},  {81, 1},   {83, .5f}, {84, .5f}, {84, 1},
                                {81, .5f}, {77, .5f}, {81, 1},   {79, .5f},  {77, .5f}, {79, .5f}, {74, .5f}, {71, .5f},
                                {74, .5f}, {79, 1},   {77, .5f}, {76, .5f},  {76, 1},   {80, 1},   {83, 1},   {0, 1}};
    s.melody(lead, 0, tune, std::size(tune),
             {.wave = Wave::Pulse25,
              .gain = 0.6f,
              .env = {.attack = 0.004f, .decay = 0.3f, .sustain = 0.6f, .release = 0.04f},
              .vibratoHz = 6,
              .vibratoSemis = 0.1f,
              .filter = FilterMode::LowPass,
              .cutoff0 = 3500},
             0.85f);
    return s.finish(0.8f);
}

// Tense: Dm - Dm - Bb - C, Dm - Dm - Bb - A; galloping low bass, dark pad, detuned saw lead, tom fill.
Pcm musicBoss(double) {
    Song s(140, 8, 303);
    const float root[8] = {38, 38, 34, 36, 38, 38, 34, 33};
    const float chord[8][3] = {{62, 65, 69}, {62, 65, 69}, {62, 65, 70}, {64, 67, 72},
                               {62, 65, 69}, {62, 65, 69}, {62, 65, 70}, {61, 64, 69}};
    Track& drums = s.track(0.6f, 0.0f);
    Track& hats = s.track(0.14f, 0.3f);
    Track& bass = s.track(0.6f, 0.0f);
    Track& pad = s.track(0.25f, -0.3f, FilterMode::LowPass, 900);
    Track& lead = s.track(0.4f, 0.2f);
    for (int bar = 0; bar < 8; ++bar) {
        const double t0 = bar * s.bar();
        const bool last = bar == 7;
        for (double k : {0.0, 1.5, 2.0, 3.5})
            if (!last || k < 3) s.drum(drums, Drum::Kick, t0 + k * s.beat());
        s.drum(drums, Drum::Snare, t0 + 1 * s.beat());
        if (!last) {
            s.drum(drums, Drum::Snare, t0 + 3 * s.beat());
        } else {  // a fill of falling toms leads back to the top, dying away just before it
            const float toms[4] = {220, 180, 150, 120};
            for (int i = 0; i < 4; ++i) s.tone(drums, t0 + (2 + 0.4 * i) * s.beat(), 0.3, tom(toms[i]));
        }
        for (int e = 0; e < 8; ++e)  // an open hat on the last eighth of each bar but the loop's last
            s.drum(hats, e == 7 && !last ? Drum::OpenHat : Drum::Hat, t0 + e * s.beat() / 2, e % 2 ? 1.0f : 0.5f);
        for (int q = 0; q < 4; ++q)  // the gallop: an eighth and two sixteenths on every beat
            for (double off : {0.0, 0.5, 0.75})
                s.tone(bass, t0 + (q + off) * s.beat(), s.beat() * (off == 0.0 ? 0.45 : 0.22),
                       {.f0 = midiHz(root[bar]),
                        .wave = Wave::Saw,
                        .gain = 1.0f,
                        .env = {.attack = 0.002f, .decay = 0.08f, .sustain = 0.4f, .release = 0.02f},
                        .detuneCents = 12,
                        .filter = FilterMode::LowPass,
                        .cutoff0 = 900,
                        .cutoff1 = 300,
                        .resonance = 0.5f});
        for (float n : chord[bar])
            s.tone(pad, t0, s.bar() - 0.04,
                   {.f0 = midiHz(n - 12),
                    .wave = Wave::Square,
                    .gain = 0.3f,
                    .env = {.attack = 0.2f, .decay = 1.0f, .sustain = 0.5f, .release = 0.3f}});
    }
    static const Note tune[] = {{74, 1},   {77, .5f}, {76, .5f}, {74, 1},   {69, 1},   {74, .5f}, {76, .5f},
                                {77, .5f}, {79, .5f}, {81, 2},   {82, 1},   {81, .5f}, {79, .5f}, {77, 1},
                                {74, 1},   {76, 1},   {77, .5f}, {79, .5f}, {76, 1},   {72, 1},   {74, .5f},
                                {74, .5f}, {77, .5f}, {81, .5f}, {86, 1},   {84, .5f}, {81, .5f}, {77, 1},
                                {81, .5f}, {77, .5f}, {74, 2},   {74, .5f}, {77, .5f}, {82, 1},   {81, .5f},
                                {79, .5f}, {77, 1},   {76, 1},   {73, 1},   {69, 1},   {0, 1}};
    s.melody(lead, 0, tune, std::size(tune),
             {.wave = Wave::Saw,
              .gain = 0.6f,
              .env = {.attack = 0.006f, .decay = 0.4f, .sustain = 0.5f, .release = 0.05f},
              .vibratoHz = 5.5f,
              .vibratoSemis = 0.15f,
              .detuneCents = 14,
              .filter = FilterMode::LowPass,
              .cutoff0 = 2400},
             0.88f);
    return s.finish(0.8f);
}

}  // namespace ff::synth::recipes
