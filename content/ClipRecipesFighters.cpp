// Fighter clips (moves, blows, weapons, voices) and the laser's hum loop.
#include <algorithm>

#include "content/ClipRecipesParts.h"

namespace ff::synth::recipes {

namespace {

Buf make(double s) { return Buf(samplesFor(s), 0.0f); }

// Air displaced by a limb or a blade: band-passed noise whose centre rises through the swing.
void addWhoosh(Buf& b, Noise& rng, double at, double len, float lo, float hi, float gain, float res = 0.5f) {
    addNoise(
        b, at, len,
        {.filter = FilterMode::BandPass,
         .cutoff0 = lo,
         .cutoff1 = hi,
         .resonance = res,
         .gain = gain,
         .env = {.attack = static_cast<float>(len) * 0.55f, .decay = 0.05f, .release = static_cast<float>(len) * 0.3f}},
        rng);
}

// A body blow: a short falling sine thump under a burst of low-passed noise.
void addThump(Buf& b, Noise& rng, double at, float hz, float decay, float gain, float noiseCut = 2000) {
    addTone(b, at, decay * 6,
            {.f0 = hz, .f1 = hz * 0.4f, .glide = decay * 2, .gain = gain, .env = {.attack = 0.001f, .decay = decay}});
    addNoise(b, at, decay * 3,
             {.filter = FilterMode::LowPass,
              .cutoff0 = noiseCut,
              .cutoff1 = noiseCut * 0.3f,
              .gain = gain * 0.7f,
              .env = {.attack = 0.0005f, .decay = decay * 0.5f}},
             rng);
}

// Struck metal: a few inharmonic partials with long, staggered decays.
void addRing(Buf& b, double at, double len, float hz, float gain) {
    const float ratio[] = {1.0f, 1.53f, 2.27f, 3.25f};
    for (int i = 0; i < 4; ++i)
        addTone(b, at, len,
                {.f0 = hz * ratio[i],
                 .gain = gain / (1 + i),
                 .env = {.attack = 0.001f, .decay = 0.2f / (1 + 0.5f * i), .release = 0.05f}});
}

}  // namespace

Pcm jump(double s) {  // a springy pulse glide up with a breath of air
    Buf b = make(s);
    addTone(b, 0, s,
            {.f0 = 210,
             .f1 = 640,
             .glide = 0.16f,
             .wave = Wave::Pulse25,
             .gain = 0.45f,
             .env = {.attack = 0.003f, .decay = 0.1f, .release = 0.05f},
             .filter = FilterMode::LowPass,
             .cutoff0 = 1500,
             .cutoff1 = 4000});
    Noise rng(21);
    addNoise(b, 0, 0.15,
             {.filter = FilterMode::HighPass, .cutoff0 = 2500, .gain = 0.2f, .env = {.attack = 0.02f, .decay = 0.04f}},
             rng);
    return finishMono(std::move(b), 0.7f);
}

Pcm land(double s) {  // feet meeting the ground: a low soft thud and a puff of dust
    Buf b = make(s);
    Noise rng(22);
    addThump(b, rng, 0, 110, 0.035f, 1.0f, 900);
    addNoise(b, 0.01, 0.15,
             {.filter = FilterMode::BandPass,
              .cutoff0 = 1800,
              .cutoff1 = 900,
              .gain = 0.15f,
              .env = {.attack = 0.01f, .decay = 0.04f}},
             rng);
    return finishMono(std::move(b), 0.75f);
}

Pcm gunShot(double s) {  // a sharp crack over a short low boom and its tail
    Buf b = make(s);
    Noise rng(23);
    addNoise(
        b, 0, 0.08,
        {.filter = FilterMode::HighPass, .cutoff0 = 3000, .gain = 1.0f, .env = {.attack = 0.0003f, .decay = 0.012f}},
        rng);
    addNoise(b, 0, s,
             {.filter = FilterMode::LowPass,
              .cutoff0 = 2500,
              .cutoff1 = 180,
              .gain = 0.8f,
              .env = {.attack = 0.0005f, .decay = 0.09f, .release = 0.1f}},
             rng);
    addTone(b, 0, 0.3, {.f0 = 160, .f1 = 50, .glide = 0.1f, .gain = 0.8f, .env = {.attack = 0.0005f, .decay = 0.05f}});
    return finishMono(std::move(b), 0.95f);
}

Pcm playerDeath(double s) {  // a long falling tone that wavers and fades
    Buf b = make(s);
    addTone(b, 0, s,
            {.f0 = 330,
             .f1 = 70,
             .glide = static_cast<float>(s) * 0.9f,
             .wave = Wave::Saw,
             .gain = 0.6f,
             .env = {.attack = 0.01f, .decay = 0.5f, .sustain = 0.2f, .release = 0.3f},
             .vibratoHz = 6,
             .vibratoSemis = 0.6f,
             .detuneCents = 15,
             .filter = FilterMode::LowPass,
             .cutoff0 = 1600,
             .cutoff1 = 300});
    addTone(b, 0, s,
            {.f0 = 165,
             .f1 = 35,
             .glide = static_cast<float>(s) * 0.9f,
             .wave = Wave::Triangle,
             .gain = 0.4f,
             .env = {.attack = 0.01f, .decay = 0.6f, .release = 0.3f}});
    return finishMono(std::move(b), 0.85f);
}

Pcm hurt(double s) {  // a short buzzy grunt: a falling saw through a vowel-like band
    Buf b = make(s);
    addTone(b, 0, s,
            {.f0 = 270,
             .f1 = 165,
             .glide = 0.2f,
             .wave = Wave::Saw,
             .gain = 0.9f,
             .env = {.attack = 0.004f, .decay = 0.09f, .sustain = 0.1f, .release = 0.06f},
             .vibratoHz = 25,
             .vibratoSemis = 0.5f,
             .filter = FilterMode::BandPass,
             .cutoff0 = 850,
             .cutoff1 = 600,
             .resonance = 0.7f});
    Noise rng(25);
    addNoise(
        b, 0, 0.05,
        {.filter = FilterMode::LowPass, .cutoff0 = 2500, .gain = 0.4f, .env = {.attack = 0.0005f, .decay = 0.012f}},
        rng);
    return finishMono(std::move(b), 0.8f);
}

Pcm step(double s) {  // a tiny muffled footstep
    Buf b = make(s);
    Noise rng(26);
    addNoise(b, 0, s,
             {.filter = FilterMode::LowPass,
              .cutoff0 = 1400,
              .cutoff1 = 500,
              .gain = 0.8f,
              .env = {.attack = 0.001f, .decay = 0.012f}},
             rng);
    addTone(b, 0, s, {.f0 = 150, .f1 = 95, .gain = 0.6f, .env = {.attack = 0.001f, .decay = 0.018f}});
    return finishMono(std::move(b), 0.45f);
}

Pcm bowRelease(double s) {  // the bowstring's twang, a quick thwip, the arrow hissing away
    Buf b = make(s);
    Noise rng(27);
    addPluck(b, 0, s, 196, 0.9f, 0.994f, rng);
    addTone(b, 0, 0.08, {.f0 = 1100, .f1 = 300, .gain = 0.35f, .env = {.attack = 0.0005f, .decay = 0.025f}});
    addWhoosh(b, rng, 0.02, 0.2, 2200, 700, 0.35f);
    return finishMono(std::move(b), 0.8f);
}

Pcm punch(double s) {  // a quick whoosh and a fist smack
    Buf b = make(s);
    Noise rng(31);
    addWhoosh(b, rng, 0, 0.11, 600, 1900, 0.5f);
    addThump(b, rng, 0.09, 190, 0.03f, 1.0f, 3000);
    return finishMono(std::move(b), 0.85f);
}

Pcm kick(double s) {  // a longer, lower whoosh and a heavy thump
    Buf b = make(s);
    Noise rng(32);
    addWhoosh(b, rng, 0, 0.18, 350, 1200, 0.55f);
    addThump(b, rng, 0.16, 125, 0.055f, 1.0f, 1500);
    return finishMono(std::move(b), 0.9f);
}

Pcm kick2(double s) {  // a spinning kick: two whooshes, then a sharp crack
    Buf b = make(s);
    Noise rng(33);
    addWhoosh(b, rng, 0, 0.12, 500, 1400, 0.45f);
    addWhoosh(b, rng, 0.12, 0.14, 700, 2200, 0.55f);
    addNoise(
        b, 0.25, 0.05,
        {.filter = FilterMode::HighPass, .cutoff0 = 2800, .gain = 0.8f, .env = {.attack = 0.0005f, .decay = 0.01f}},
        rng);
    addThump(b, rng, 0.25, 150, 0.045f, 0.9f, 2500);
    return finishMono(std::move(b), 0.9f);
}

Pcm swordSwing1(double s) {  // a light, fast blade swish with a faint ring
    Buf b = make(s);
    Noise rng(41);
    addWhoosh(b, rng, 0, 0.2, 2000, 5500, 0.7f, 0.7f);
    addRing(b, 0.05, s - 0.05, 2637, 0.06f);
    return finishMono(std::move(b), 0.75f);
}

Pcm swordSwing2(double s) {  // a lower, longer swish with more ring
    Buf b = make(s);
    Noise rng(42);
    addWhoosh(b, rng, 0, 0.3, 1100, 3600, 0.7f, 0.75f);
    addRing(b, 0.08, s - 0.08, 1976, 0.1f);
    return finishMono(std::move(b), 0.8f);
}

Pcm swordSwing3(double s) {  // a heavy overhead swing ending in a clang
    Buf b = make(s);
    Noise rng(43);
    addWhoosh(b, rng, 0, 0.24, 700, 2600, 0.7f, 0.7f);
    addRing(b, 0.22, s - 0.22, 1180, 0.45f);
    addNoise(
        b, 0.22, 0.06,
        {.filter = FilterMode::HighPass, .cutoff0 = 2000, .gain = 0.5f, .env = {.attack = 0.0005f, .decay = 0.012f}},
        rng);
    return finishMono(std::move(b), 0.85f);
}

Pcm enemyDeath(double s) {  // a low growl falling away, rough with a fast wobble
    Buf b = make(s);
    addTone(b, 0, s,
            {.f0 = 150,
             .f1 = 50,
             .glide = static_cast<float>(s) * 0.9f,
             .wave = Wave::Saw,
             .gain = 0.8f,
             .env = {.attack = 0.01f, .decay = 0.35f, .sustain = 0.15f, .release = 0.25f},
             .vibratoHz = 11,
             .vibratoSemis = 1.0f,
             .detuneCents = 25,
             .filter = FilterMode::LowPass,
             .cutoff0 = 1000,
             .cutoff1 = 220,
             .resonance = 0.3f});
    Noise rng(51);
    addNoise(b, 0, 0.4,
             {.filter = FilterMode::LowPass, .cutoff0 = 500, .gain = 0.3f, .env = {.attack = 0.005f, .decay = 0.1f}},
             rng);
    return finishMono(std::move(b), 0.85f);
}

Pcm enemyHit(double s) {  // a meaty thwack
    Buf b = make(s);
    Noise rng(52);
    addNoise(b, 0, 0.08,
             {.filter = FilterMode::BandPass,
              .cutoff0 = 1300,
              .cutoff1 = 700,
              .resonance = 0.4f,
              .gain = 1.0f,
              .env = {.attack = 0.0005f, .decay = 0.02f}},
             rng);
    addThump(b, rng, 0, 210, 0.04f, 0.9f, 1200);
    addTone(b, 0, 0.1,
            {.f0 = 95,
             .wave = Wave::Square,
             .gain = 0.25f,
             .env = {.attack = 0.001f, .decay = 0.025f},
             .filter = FilterMode::LowPass,
             .cutoff0 = 700});
    return finishMono(std::move(b), 0.85f);
}

Pcm arrowHit(double s) {  // a woody thunk with the shaft quivering after it
    Buf b = make(s);
    Noise rng(53);
    addTone(b, 0, 0.15,
            {.f0 = 430, .f1 = 300, .glide = 0.05f, .gain = 0.8f, .env = {.attack = 0.0005f, .decay = 0.03f}});
    addTone(b, 0, 0.1, {.f0 = 760, .wave = Wave::Triangle, .gain = 0.3f, .env = {.attack = 0.0005f, .decay = 0.015f}});
    addNoise(
        b, 0, 0.03,
        {.filter = FilterMode::BandPass, .cutoff0 = 2000, .gain = 0.6f, .env = {.attack = 0.0003f, .decay = 0.005f}},
        rng);
    addTone(b, 0.01, s - 0.01,
            {.f0 = 330,
             .wave = Wave::Triangle,
             .gain = 0.25f,
             .env = {.attack = 0.002f, .decay = 0.08f, .release = 0.03f},
             .vibratoHz = 28,
             .vibratoSemis = 0.4f});
    return finishMono(std::move(b), 0.75f);
}

Pcm laserLoop(double s) {  // a buzzing beam: saw and square drones, a fizzing band, a wavering level
    // Rendered a little long; the extra tail is cross-faded over the head so the loop has no seam.
    const size_t n = samplesFor(s), fade = samplesFor(0.05);
    Buf b(n + fade, 0.0f);
    const double len = static_cast<double>(n + fade) / kRate;
    addTone(b, 0, len,
            {.f0 = 110,
             .wave = Wave::Saw,
             .gain = 0.5f,
             .env = {.attack = 0, .decay = 0, .sustain = 1, .release = 0},
             .vibratoHz = 7,
             .vibratoSemis = 0.15f,
             .filter = FilterMode::LowPass,
             .cutoff0 = 2200,
             .resonance = 0.5f});
    addTone(b, 0, len,
            {.f0 = 221,
             .wave = Wave::Square,
             .gain = 0.25f,
             .env = {.attack = 0, .decay = 0, .sustain = 1, .release = 0},
             .filter = FilterMode::LowPass,
             .cutoff0 = 3000});
    addTone(b, 0, len,
            {.f0 = 1760,
             .gain = 0.08f,
             .env = {.attack = 0, .decay = 0, .sustain = 1, .release = 0},
             .vibratoHz = 9,
             .vibratoSemis = 0.5f});
    Noise rng(61);
    addNoise(b, 0, len,
             {.filter = FilterMode::BandPass,
              .cutoff0 = 4000,
              .resonance = 0.6f,
              .gain = 0.25f,
              .env = {.attack = 0, .decay = 0, .sustain = 1, .release = 0}},
             rng);
    for (size_t i = 0; i < n + fade; ++i)  // the waver: a 6 Hz level swing, whole cycles per loop
        b[i] *= 0.8f + 0.2f * sinCycle(std::fmod(6.0f * static_cast<float>(i) / kRate, 1.0f));
    for (size_t i = 0; i < fade; ++i) {
        float w = static_cast<float>(i) / static_cast<float>(fade);
        b[i] = b[i] * std::sqrt(w) + b[n + i] * std::sqrt(1.0f - w);
    }
    b.resize(n);
    return finishMono(std::move(b), 0.6f, true);
}

}  // namespace ff::synth::recipes
