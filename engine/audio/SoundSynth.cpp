// The clip table (name, length, description, recipe), the start-up cache, the clip tables of the
// scenes and the WAV writer.
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/audio/SoundSynthDsp.h"

namespace ff {

namespace {

using Recipe = Pcm (*)(double seconds);

struct ClipDef {
    const char* name;
    double seconds;
    const char* description;
    Recipe recipe;
};

namespace r = synth::recipes;

// Music lengths are whole bars at the song's tempo: 8 bars of 4 beats.
constexpr double bars8(double bpm) { return 32 * 60.0 / bpm; }

// One line per clip; the order is the order of synthClipNames() and of the list in SoundSynth.h.
const ClipDef kClips[] = {
    {"level_start", 0.9, "bright rising fanfare: a level is started from the menus", r::levelStart},
    {"next_level", 0.45, "two quick rising chimes: the next-level button", r::nextLevel},
    {"ui_click", 0.06, "short wooden tick: an interface button", r::uiClick},
    {"lose", 1.4, "slow falling minor phrase: the defeat panel, a skill-bar step", r::lose},
    {"victory", 1.6, "major arpeggio and held chord: the win panel, a skill level-up", r::victory},
    {"checkpoint", 0.9, "two bell strikes a fifth apart: a checkpoint is reached", r::checkpoint},
    {"coin", 0.35, "two-step square blip: a coin is collected", r::coin},
    {"coin_throw", 0.22, "bright metallic tink: a coin is thrown out of an emitter", r::coinThrow},
    {"door", 1.0, "low whoosh into a heavy thud: the exit door is passed", r::door},
    {"item_granted", 0.7, "fast rising sparkle: an item is granted", r::itemGranted},
    {"pickup", 0.25, "soft bubbly pop: a pickup is touched", r::pickup},
    {"chest_open", 1.1, "wooden creak, then a shimmer: a chest is opened", r::chestOpen},
    {"heart", 0.8, "warm rising two notes: a heart or revive reward", r::heart},
    {"level_text", 1.3, "swoosh into a deep gong-like hit: the level's start text", r::levelText},
    {"explosion", 1.6, "noise blast and falling sub thump: the exploding enemy", r::explosion},
    {"jump", 0.3, "airy upward sweep: a jump or air jump", r::jump},
    {"land", 0.22, "low soft thud: landing", r::land},
    {"gun_shot", 0.5, "sharp crack and short boom: the gun fires", r::gunShot},
    {"player_death", 1.3, "falling, fading groan tone: the player dies", r::playerDeath},
    {"hurt", 0.28, "short buzzy grunt: the player is hurt", r::hurt},
    {"step", 0.08, "tiny muffled tick: a running step", r::step},
    {"bow_release", 0.45, "plucked string and whoosh: a bow shot", r::bowRelease},
    {"punch", 0.3, "quick whoosh and fist smack: the punch (and the dash)", r::punch},
    {"kick", 0.4, "longer whoosh and heavy thump: the first kick", r::kick},
    {"kick2", 0.5, "double whoosh and crack: the second kick", r::kick2},
    {"sword_swing1", 0.3, "light metallic swish: the first sword swing", r::swordSwing1},
    {"sword_swing2", 0.42, "lower, longer swish with ring: the second sword swing", r::swordSwing2},
    {"sword_swing3", 0.6, "heavy swish and clang: the third sword swing", r::swordSwing3},
    {"enemy_death", 1.0, "low falling growl: an enemy dies", r::enemyDeath},
    {"enemy_hit", 0.25, "meaty thwack: an enemy takes a melee hit", r::enemyHit},
    {"arrow_hit", 0.3, "woody thunk: an arrow strikes an enemy", r::arrowHit},
    {"laser_loop", 1.0, "buzzing beam hum (loop): the laser beam is on", r::laserLoop},
    {"music_menu", bars8(120), "calm C major loop: menus", r::musicMenu},
    {"music_level", bars8(126), "driving A minor loop: levels", r::musicLevel},
    {"music_boss", bars8(140), "tense D minor loop: boss levels", r::musicBoss},
};

const ClipDef* findDef(std::string_view name) {
    for (const ClipDef& d : kClips)
        if (name == d.name) return &d;
    return nullptr;
}

struct Cache {
    std::once_flag once;
    std::map<std::string, Pcm, std::less<>> clips;
};

// Fills the cache on up to four threads; the table is walked from its end so that the long music loops
// start first and the short effects fill in around them. Without threads it runs on the caller's.
void synthesiseInto(std::map<std::string, Pcm, std::less<>>& clips) {
    constexpr size_t count = std::size(kClips);
    std::vector<Pcm> out(count);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next.fetch_add(1)) < count;) {
            const ClipDef& d = kClips[count - 1 - k];
            out[count - 1 - k] = d.recipe(d.seconds);
        }
    };
    std::vector<std::thread> helpers;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    try {
        for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {  // no threads to be had: the caller's thread does it all
    }
    work();
    for (std::thread& t : helpers) t.join();
    for (size_t i = 0; i < count; ++i) clips.emplace(kClips[i].name, std::move(out[i]));
}

Cache& cache() {
    static Cache c;
    std::call_once(c.once, [&] { synthesiseInto(c.clips); });
    return c;
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::vector<std::string> synthClipNames() {
    std::vector<std::string> out;
    for (const ClipDef& d : kClips) out.emplace_back(d.name);
    return out;
}

const Pcm* synthClip(std::string_view name) {
    if (!findDef(name)) return nullptr;
    Cache& c = cache();
    auto it = c.clips.find(name);
    return it == c.clips.end() ? nullptr : &it->second;
}

double synthClipSeconds(std::string_view name) {
    const ClipDef* d = findDef(name);
    return d ? static_cast<double>(synth::samplesFor(d->seconds)) / kSynthSampleRate : 0.0;
}

std::string_view synthClipDescription(std::string_view name) {
    const ClipDef* d = findDef(name);
    return d ? d->description : "";
}

void synthesiseAllClips() { cache(); }

Pcm synthesiseClip(std::string_view name) {
    const ClipDef* d = findDef(name);
    return d ? d->recipe(d->seconds) : Pcm{};
}

std::vector<uint8_t> pcmToWav(const Pcm& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    const uint16_t channels = static_cast<uint16_t>(pcm.channels);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, static_cast<uint32_t>(pcm.sampleRate));
    put32(out, static_cast<uint32_t>(pcm.sampleRate) * channels * 2);  // bytes per second
    put16(out, static_cast<uint16_t>(channels * 2));                   // bytes per frame
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : pcm.samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

bool writeWav(const Pcm& pcm, const std::string& path) {
    std::vector<uint8_t> bytes = pcmToWav(pcm);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace ff
