// The game's sounds, synthesised from oscillators, noise, envelopes and filters at start-up: nothing is
// loaded from disk. Every clip is 16-bit PCM at 44100 Hz; effects are mono, music is stereo.
// Calling context: any thread; the cache is filled once, on first use (or by synthesiseAllClips()).
//
// Clips, by name:
//   Interface and game (the sound manager's numbered table, content/ClipCatalogue.h):
//     level_start   0  bright rising fanfare: a level is started from the menus
//     next_level    1  two quick rising chimes: the in-level next-level button
//     ui_click      2  short wooden tick: any interface button
//     lose          3  slow falling minor phrase: defeat panel (also a skill-bar step)
//     victory       4  major arpeggio and held chord: win panel (also a skill level-up)
//     checkpoint    5  two bell strikes, a fifth apart: a checkpoint is reached
//     coin          6  classic two-step square blip: a coin is collected
//     coin_throw    7  bright metallic tink: a coin is thrown out of an emitter
//     door          8  low whoosh into a heavy thud: the exit door is passed
//     item_granted  9  fast rising sparkle: an item is granted
//     pickup       10  soft bubbly pop, upward: a pickup is touched
//     chest_open   11  wooden creak, then a shimmer: a chest is opened
//     heart        12  warm rising two notes with vibrato: heart or revive reward
//     level_text   13  swoosh into a deep gong-like hit: the level's start text
//     explosion    14  noise blast with a falling sub thump: the exploding enemy
//   Fighters (the fighters' tables in content/ClipCatalogue.h):
//     jump           airy upward sweep                 land          low soft thud with dust
//     gun_shot       sharp crack and short boom        player_death  falling, fading groan tone
//     hurt           short buzzy grunt                 step          tiny muffled footstep tick
//     bow_release    plucked string and arrow whoosh   punch         quick whoosh and fist smack
//     kick           longer whoosh and heavy thump     kick2         spinning double whoosh and crack
//     sword_swing1   light metallic swish              sword_swing2  lower, longer swish with ring
//     sword_swing3   heavy overhead swish and clang    enemy_death   low falling growl
//     enemy_hit      meaty thwack                      arrow_hit     woody thunk
//   Loops (play with loop = true; the last sample runs into the first):
//     laser_loop     buzzing, wavering beam hum (1 s)
//     music_menu     calm C major loop, 120 BPM, 8 bars (16 s)
//     music_level    driving A minor loop, 126 BPM, 8 bars
//     music_boss     tense D minor loop, 140 BPM, 8 bars
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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

// Every clip name, in the order of the list above.
std::vector<std::string> synthClipNames();
// The cached clip, or nullptr for a name that is not ours. The first call synthesises every clip.
const Pcm* synthClip(std::string_view name);
// A clip's length in seconds without synthesising it (0 for an unknown name).
double synthClipSeconds(std::string_view name);
// A clip's one-line description (empty for an unknown name).
std::string_view synthClipDescription(std::string_view name);
// Fills the cache now (start-up); later synthClip() calls are lookups.
void synthesiseAllClips();
// Synthesises one clip afresh, bypassing the cache (benchmarks, tools). Empty Pcm for an unknown name.
Pcm synthesiseClip(std::string_view name);

// A RIFF/WAVE file image of a clip (PCM, 16-bit), for the mixer and for listening to a clip.
std::vector<uint8_t> pcmToWav(const Pcm& pcm);
bool writeWav(const Pcm& pcm, const std::string& path);

}  // namespace ff
