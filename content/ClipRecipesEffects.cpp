// Interface and game clips: the sound manager's numbered table (menus, coins, pickups, doors, blasts).
// Levels are relative: each clip is peak-normalised at the end, its `peak` sets how loud it sits.
#include "content/ClipRecipesParts.h"

namespace ff::synth::recipes {

namespace {

// The silent start matters because recipes build a clip by adding layers into this buffer. At
// 44100 Hz, 0.5 s is 22050 samples.
Buf make(double s) { return Buf(samplesFor(s), 0.0f); }

// A struck bell: inharmonic partials (ratios of a small bell), the upper ones dying sooner.
void addBell(Buf& b, double at, double len, float hz, float gain) {
    // For a strike at 880 Hz the partials fall near 880, 2429, 4752 and 7858 Hz. These are not
    // whole multiples, which is what makes the sum sound like metal and not like a plucked or
    // blown note. The three arrays are read by the same index and must keep equal lengths.
    const float ratio[] = {1.0f, 2.76f, 5.40f, 8.93f};
    const float level[] = {1.0f, 0.45f, 0.25f, 0.12f};
    const float decay[] = {0.35f, 0.16f, 0.08f, 0.04f};
    for (int i = 0; i < 4; ++i)
        addTone(b, at, len,
                {.f0 = hz * ratio[i],
                 .gain = gain * level[i],
                 .env = {.attack = 0.001f, .decay = decay[i], .release = 0.02f}});
}

// A chiptune-flavoured note: pulse wave softened by a low-pass, quick decay to a low sustain.
void addBlip(Buf& b, double at, double len, float hz, float gain, Wave w = Wave::Square) {
    // The sustain of 0.25 leaves a quiet tail under the next note, so a run of blips sounds joined
    // while each onset stays clear.
    addTone(b, at, len,
            {.f0 = hz,
             .wave = w,
             .gain = gain,
             .env = {.attack = 0.002f, .decay = 0.12f, .sustain = 0.25f, .release = 0.03f},
             .filter = FilterMode::LowPass,
             .cutoff0 = 5000});
}

}  // namespace

Pcm levelStart(double s) {  // rising C major arpeggio into a held bright chord
    Buf b = make(s);
    const float notes[] = {72, 76, 79, 84};
    // Notes start every 0.07 s but last 0.22 s, so about three sound at once. The fourth starts at
    // 0.21 s and ends at 0.43 s, carrying over the start of the chord at 0.28 s.
    for (int i = 0; i < 4; ++i) addBlip(b, 0.07 * i, 0.22, midiHz(notes[i]), 0.5f, Wave::Pulse25);
    // The chord begins on note 84, the pitch the run has just reached, and adds 88 and 91 above
    // it. Its length is whatever remains of the clip, so s must exceed 0.28.
    for (float n : {84.0f, 88.0f, 91.0f})
        addTone(b, 0.28, s - 0.28,
                {.f0 = midiHz(n),
                 .wave = Wave::Triangle,
                 .gain = 0.35f,
                 .env = {.attack = 0.01f, .decay = 0.35f, .sustain = 0.1f, .release = 0.15f},
                 .vibratoHz = 6,
                 .vibratoSemis = 0.08f,
                 .detuneCents = 8});
    Noise rng(11);
    // A short high hiss starts 0.02 s ahead of the chord and adds sparkle to its onset.
    addNoise(
        b, 0.26, 0.5,
        {.filter = FilterMode::HighPass, .cutoff0 = 6000, .gain = 0.08f, .env = {.attack = 0.002f, .decay = 0.12f}},
        rng);
    return finishMono(std::move(b), 0.85f);
}

Pcm nextLevel(double s) {  // two quick rising chimes, E6 then A6, each gliding up a little
    Buf b = make(s);
    for (int i = 0; i < 2; ++i) {
        float hz = midiHz(i == 0 ? 88.0f : 93.0f);
        // Starting at 0.97 of the pitch is about half a semitone flat; the 0.03 s glide then lands
        // on the note. Both chimes run to the end of the clip, so the first is still fading under
        // the second.
        addTone(b, 0.11 * i, s - 0.11 * i,
                {.f0 = hz * 0.97f,
                 .f1 = hz,
                 .glide = 0.03f,
                 .wave = Wave::Triangle,
                 .gain = 0.6f,
                 .env = {.attack = 0.002f, .decay = 0.13f, .release = 0.03f}});
        // The octave partial has no glide and dies in about half the time, so it brightens the
        // strike without blurring the bend.
        addTone(b, 0.11 * i, s - 0.11 * i, {.f0 = hz * 2, .gain = 0.2f, .env = {.attack = 0.001f, .decay = 0.06f}});
    }
    return finishMono(std::move(b), 0.75f);
}

Pcm uiClick(double s) {  // a short wooden tick: a damped high sine over a tiny noise burst
    Buf b = make(s);
    Noise rng(2);
    // The decays, 9 ms here and 15 ms for the lower tone, are far shorter than the 0.06 s clip, so
    // the tick has died away before the buffer ends. The lower tone outlasts the higher one, which
    // gives the woody body.
    addTone(b, 0, s, {.f0 = 1900, .f1 = 1500, .gain = 0.8f, .env = {.attack = 0.0005f, .decay = 0.009f}});
    addTone(b, 0, s, {.f0 = 620, .gain = 0.35f, .env = {.attack = 0.0005f, .decay = 0.015f}});
    addNoise(b, 0, 0.015,
             {.filter = FilterMode::BandPass,
              .cutoff0 = 3500,
              .resonance = 0.4f,
              .gain = 0.5f,
              .env = {.attack = 0.0005f, .decay = 0.004f}},
             rng);
    return finishMono(std::move(b), 0.6f);
}

Pcm lose(double s) {  // G4, Eb4, C4, then B3 sagging to Bb3 with a sad vibrato
    Buf b = make(s);
    const float notes[] = {67, 63, 60};
    // Each note lasts 0.3 s on a 0.24 s step, so neighbours overlap by 0.06 s and the phrase has
    // no gaps.
    for (int i = 0; i < 3; ++i)
        addTone(b, 0.24 * i, 0.3,
                {.f0 = midiHz(notes[i]),
                 .wave = Wave::Saw,
                 .gain = 0.45f,
                 .env = {.attack = 0.01f, .decay = 0.3f, .sustain = 0.4f, .release = 0.06f},
                 .detuneCents = 10,
                 .filter = FilterMode::LowPass,
                 .cutoff0 = 1600});
    // The start at 0.72 s is the fourth 0.24 s step, which keeps the rhythm. The pitch sinks one
    // semitone over 0.5 s while the filter closes from 1400 to 500 Hz, so the note darkens as it
    // droops. At 1.4 s the note has 0.68 s.
    addTone(b, 0.72, s - 0.72,
            {.f0 = midiHz(59),
             .f1 = midiHz(58),
             .glide = 0.5f,
             .wave = Wave::Saw,
             .gain = 0.5f,
             .env = {.attack = 0.02f, .decay = 0.5f, .sustain = 0.2f, .release = 0.25f},
             .vibratoHz = 5,
             .vibratoSemis = 0.25f,
             .detuneCents = 12,
             .filter = FilterMode::LowPass,
             .cutoff0 = 1400,
             .cutoff1 = 500});
    return finishMono(std::move(b), 0.85f);
}

Pcm victory(double s) {  // fast C-E-G-C run, then the full major chord held with a cymbal shimmer
    Buf b = make(s);
    const float run[] = {72, 76, 79, 84};
    // Four steps of 0.09 s end at 0.36 s, where the chord and shimmer enter on the beat. Changing
    // the step means moving both of those starts as well.
    for (int i = 0; i < 4; ++i) addBlip(b, 0.09 * i, 0.16, midiHz(run[i]), 0.45f);
    // Four voices sound together, so each has about half the gain of a blip: 4 x 0.22 is 0.88 at
    // most before detuning, against 0.45 for a single run note.
    for (float n : {72.0f, 76.0f, 79.0f, 84.0f})
        addTone(b, 0.36, s - 0.36,
                {.f0 = midiHz(n),
                 .wave = Wave::Square,
                 .gain = 0.22f,
                 .env = {.attack = 0.01f, .decay = 0.6f, .sustain = 0.15f, .release = 0.3f},
                 .vibratoHz = 5.5f,
                 .vibratoSemis = 0.1f,
                 .detuneCents = 6,
                 .filter = FilterMode::LowPass,
                 .cutoff0 = 4000,
                 .cutoff1 = 1500});
    Noise rng(4);
    addNoise(b, 0.36, s - 0.36,
             {.filter = FilterMode::HighPass,
              .cutoff0 = 7000,
              .gain = 0.12f,
              .env = {.attack = 0.002f, .decay = 0.35f, .release = 0.2f}},
             rng);
    return finishMono(std::move(b), 0.9f);
}

Pcm checkpoint(double s) {  // two bell strikes, A5 then E6
    Buf b = make(s);
    addBell(b, 0, s, midiHz(81), 0.6f);
    // The second strike is seven semitones up, about 880 to 1319 Hz. The first bell is not cut off
    // but rings on beneath it to the end of the clip.
    addBell(b, 0.16, s - 0.16, midiHz(88), 0.6f);
    return finishMono(std::move(b), 0.8f);
}

Pcm coin(double s) {  // B5 for a blink, then E6 ringing out
    Buf b = make(s);
    // A sustain of 1 holds the level flat, so the note reads as a steady blip instead of a fading
    // one. The 4 ms release softens its end, and it overlaps the second note by 5 ms to avoid a
    // gap.
    addTone(b, 0, 0.075,
            {.f0 = midiHz(83),
             .wave = Wave::Square,
             .gain = 0.5f,
             .env = {.attack = 0.001f, .decay = 1.0f, .sustain = 1.0f, .release = 0.004f}});
    addTone(b, 0.07, s - 0.07,
            {.f0 = midiHz(88),
             .wave = Wave::Square,
             .gain = 0.5f,
             .env = {.attack = 0.001f, .decay = 0.09f, .release = 0.03f},
             .filter = FilterMode::LowPass,
             .cutoff0 = 7000});
    return finishMono(std::move(b), 0.7f);
}

Pcm coinThrow(double s) {  // a small metallic tink: high inharmonic partials, dropping slightly
    Buf b = make(s);
    const float hz[] = {2350, 3620, 5170};
    // Higher partials are both quieter and shorter: gains are 0.5, 0.25 and about 0.17, decays 50,
    // 25 and about 17 ms. Each pitch sags by 4 percent, the first from 2350 to 2256 Hz.
    for (int i = 0; i < 3; ++i)
        addTone(b, 0, s,
                {.f0 = hz[i],
                 .f1 = hz[i] * 0.96f,
                 .gain = 0.5f / (i + 1),
                 .env = {.attack = 0.0008f, .decay = 0.05f / (i + 1), .release = 0.02f}});
    Noise rng(7);
    addNoise(
        b, 0, 0.02,
        {.filter = FilterMode::HighPass, .cutoff0 = 5000, .gain = 0.3f, .env = {.attack = 0.0005f, .decay = 0.004f}},
        rng);
    return finishMono(std::move(b), 0.6f);
}

Pcm door(double s) {  // a rising whoosh as the door swings, then the heavy low thud as it shuts
    Buf b = make(s);
    Noise rng(8);
    // The long attack makes the whoosh swell for 0.35 s as its band rises. It lasts until 0.55 s,
    // slightly past the thud at 0.5 s, so there is no silence between the two.
    addNoise(b, 0, 0.55,
             {.filter = FilterMode::BandPass,
              .cutoff0 = 300,
              .cutoff1 = 1800,
              .resonance = 0.5f,
              .gain = 0.7f,
              .env = {.attack = 0.35f, .decay = 0.1f, .release = 0.15f}},
             rng);
    // The thud falls by more than an octave in 0.18 s, which gives it weight. The noise below
    // starts at the same 0.5 s so that the two are heard as one impact; move them together.
    addTone(
        b, 0.5, s - 0.5,
        {.f0 = 95, .f1 = 42, .glide = 0.18f, .gain = 1.0f, .env = {.attack = 0.002f, .decay = 0.16f, .release = 0.1f}});
    addNoise(b, 0.5, 0.3,
             {.filter = FilterMode::LowPass,
              .cutoff0 = 600,
              .cutoff1 = 150,
              .gain = 0.9f,
              .env = {.attack = 0.001f, .decay = 0.06f}},
             rng);
    return finishMono(std::move(b), 0.9f);
}

Pcm itemGranted(double s) {  // a fast rising pentatonic sparkle, each note a short bright ping
    Buf b = make(s);
    const float notes[] = {84, 86, 88, 91, 93, 96, 98, 100};
    // The bound must match the number of notes. The last note starts at 7 x 0.045 = 0.315 s,
    // leaving it 0.385 s of a 0.7 s clip, and every note runs to the end, so the pings pile up
    // into a shimmer.
    for (int i = 0; i < 8; ++i) {
        addTone(b, 0.045 * i, s - 0.045 * i,
                {.f0 = midiHz(notes[i]),
                 .wave = Wave::Triangle,
                 .gain = 0.4f,
                 .env = {.attack = 0.001f, .decay = 0.1f, .release = 0.03f}});
        // This quieter partner is an octave up and decays twice as fast, so it colours the attack
        // only.
        addTone(b, 0.045 * i, s - 0.045 * i,
                {.f0 = 2 * midiHz(notes[i]), .gain = 0.12f, .env = {.attack = 0.001f, .decay = 0.05f}});
    }
    return finishMono(std::move(b), 0.75f);
}

Pcm pickup(double s) {  // a soft bubble: a sine gliding up with a resonant low-pass following it
    Buf b = make(s);
    // The filter sweep stays above the pitch at both ends, 600 Hz over 280 and 3000 over 1250, so
    // the fundamental is kept while the harmonics open up.
    addTone(b, 0, s,
            {.f0 = 280,
             .f1 = 1250,
             .glide = 0.12f,
             .wave = Wave::Triangle,
             .gain = 0.8f,
             .env = {.attack = 0.003f, .decay = 0.07f, .release = 0.05f},
             .filter = FilterMode::LowPass,
             .cutoff0 = 600,
             .cutoff1 = 3000,
             .resonance = 0.6f});
    // A second, fainter bubble starts 0.05 s later and higher, which turns a single pop into a
    // bubbly one.
    addTone(b, 0.05, s - 0.05,
            {.f0 = 600, .f1 = 1700, .glide = 0.08f, .gain = 0.3f, .env = {.attack = 0.002f, .decay = 0.05f}});
    return finishMono(std::move(b), 0.7f);
}

Pcm chestOpen(double s) {  // a hinge creak, the lid knocking open, then a shimmer of treasure
    Buf b = make(s);
    // The band at 700 to 1100 Hz lies far above the 75 to 95 Hz pitch, so what is heard is roughly
    // the ninth to twelfth harmonics. That needs a wave rich in harmonics such as the saw; a sine
    // would be nearly filtered away. The fast, wide vibrato supplies the grinding of the hinge.
    addTone(b, 0, 0.45,
            {.f0 = 75,
             .f1 = 95,
             .wave = Wave::Saw,
             .gain = 0.7f,
             .env = {.attack = 0.05f, .decay = 1.0f, .sustain = 0.8f, .release = 0.08f},
             .vibratoHz = 13,
             .vibratoSemis = 1.5f,
             .filter = FilterMode::BandPass,
             .cutoff0 = 700,
             .cutoff1 = 1100,
             .resonance = 0.85f});
    // The knock lands at 0.43 s, just before the creak ends at 0.45 s, and the noise burst shares
    // its start so both make one sound.
    addTone(b, 0.43, 0.2, {.f0 = 160, .f1 = 80, .gain = 0.8f, .env = {.attack = 0.001f, .decay = 0.04f}});
    Noise rng(9);
    addNoise(b, 0.43, 0.1,
             {.filter = FilterMode::LowPass, .cutoff0 = 1500, .gain = 0.5f, .env = {.attack = 0.001f, .decay = 0.02f}},
             rng);
    const float notes[] = {91, 95, 98, 103};
    // Starts are 0.5, 0.56, 0.62 and 0.68 s, and each length subtracts its own start so all four
    // end with the clip. At 1.1 s the last note has 0.42 s.
    for (int i = 0; i < 4; ++i)
        addTone(b, 0.5 + 0.06 * i, s - 0.5 - 0.06 * i,
                {.f0 = midiHz(notes[i]), .gain = 0.3f, .env = {.attack = 0.002f, .decay = 0.18f, .release = 0.05f}});
    // The slower attack lets this hiss fade in behind the notes and not compete with the knock.
    addNoise(b, 0.5, s - 0.5,
             {.filter = FilterMode::HighPass,
              .cutoff0 = 8000,
              .gain = 0.1f,
              .env = {.attack = 0.05f, .decay = 0.2f, .release = 0.1f}},
             rng);
    return finishMono(std::move(b), 0.85f);
}

Pcm heart(double s) {  // warm E5 rising to A5, soft triangle with an octave sine and a gentle vibrato
    Buf b = make(s);
    for (int i = 0; i < 2; ++i) {
        double at = 0.2 * i;
        float hz = midiHz(i == 0 ? 76.0f : 81.0f);
        Env e{.attack = 0.02f, .decay = 0.3f, .sustain = 0.3f, .release = 0.12f};
        // The first note lasts until 0.3 s while the second enters at 0.2 s, so they blend for 0.1
        // s. The second then takes the rest of the clip.
        addTone(b, at, (i == 0 ? 0.3 : s - at),
                {.f0 = hz,
                 .wave = Wave::Triangle,
                 .gain = 0.5f,
                 .env = e,
                 .vibratoHz = 5.5f,
                 .vibratoSemis = 0.2f,
                 .detuneCents = 7});
        // This voice is an octave below. It uses the same envelope and timing as the triangle, so
        // the pair swells and fades as one warm tone.
        addTone(b, at, (i == 0 ? 0.3 : s - at), {.f0 = hz / 2, .gain = 0.3f, .env = e});
    }
    return finishMono(std::move(b), 0.8f);
}

Pcm levelText(double s) {  // a swoosh rushing in, then a deep gong-like hit
    Buf b = make(s);
    Noise rng(13);
    // The swoosh reaches full level at 0.32 s, close to the hit at 0.36 s, and ends at 0.4 s under
    // it, so the rush leads straight into the gong.
    addNoise(b, 0, 0.4,
             {.filter = FilterMode::BandPass,
              .cutoff0 = 200,
              .cutoff1 = 3500,
              .resonance = 0.55f,
              .gain = 0.6f,
              .env = {.attack = 0.32f, .decay = 0.05f, .release = 0.04f}},
             rng);
    // On the 98 Hz base the partials are about 98, 145, 207, 264 and 382 Hz, which do not form a
    // harmonic series. Gains fall from 0.5 to about 0.17 and decays from 0.55 to about 0.21 s, so
    // the low partial rings longest.
    const float ratio[] = {1.0f, 1.48f, 2.11f, 2.69f, 3.9f};
    for (int i = 0; i < 5; ++i)
        addTone(b, 0.36, s - 0.36,
                {.f0 = 98 * ratio[i],
                 .gain = 0.5f / (1 + 0.5f * i),
                 .env = {.attack = 0.002f, .decay = 0.55f / (1 + 0.4f * i), .release = 0.2f},
                 .vibratoHz = 3,
                 .vibratoSemis = 0.03f});
    // A short drop from 130 to 48 Hz adds the blow itself; the partials above supply only the
    // ringing. It shares the 0.36 s start with them and with the noise below.
    addTone(b, 0.36, 0.3,
            {.f0 = 130, .f1 = 48, .glide = 0.12f, .gain = 0.9f, .env = {.attack = 0.001f, .decay = 0.1f}});
    addNoise(b, 0.36, s - 0.36,
             {.filter = FilterMode::LowPass,
              .cutoff0 = 3000,
              .cutoff1 = 400,
              .gain = 0.3f,
              .env = {.attack = 0.001f, .decay = 0.15f, .release = 0.1f}},
             rng);
    return finishMono(std::move(b), 0.9f);
}

Pcm explosion(double s) {  // a noise blast closing down, a falling sub thump, and scattered crackle
    Buf b = make(s);
    Noise rng(14);
    // The low-pass closes from 6000 to 120 Hz, so the blast opens bright and ends as a rumble.
    addNoise(b, 0, s,
             {.filter = FilterMode::LowPass,
              .cutoff0 = 6000,
              .cutoff1 = 120,
              .resonance = 0.2f,
              .gain = 1.0f,
              .env = {.attack = 0.002f, .decay = 0.4f, .release = 0.3f}},
             rng);
    // The gain of 1.2 matters only against the blast's 1.0, since finishMono brings the mix to its
    // 0.95 peak. The thump stops at 0.9 s and leaves the tail of a 1.6 s clip to the noise.
    addTone(
        b, 0, 0.9,
        {.f0 = 85, .f1 = 28, .glide = 0.6f, .gain = 1.2f, .env = {.attack = 0.002f, .decay = 0.3f, .release = 0.2f}});
    const double at[] = {0.05, 0.12, 0.2, 0.31, 0.45, 0.6};
    // The gaps between crackles widen from 0.07 to 0.15 s, while the band falls from 2500 to 1250
    // Hz and the gain from 0.5 to 0.2, so the debris seems to thin out and recede. The bound must
    // match the number of start times, and many more steps would take the gain below zero.
    for (int i = 0; i < 6; ++i)
        addNoise(b, at[i], 0.04,
                 {.filter = FilterMode::BandPass,
                  .cutoff0 = 2500.0f - 250.0f * i,
                  .resonance = 0.3f,
                  .gain = 0.5f - 0.06f * i,
                  .env = {.attack = 0.0005f, .decay = 0.008f}},
                 rng);
    return finishMono(std::move(b), 0.95f);
}

}  // namespace ff::synth::recipes
