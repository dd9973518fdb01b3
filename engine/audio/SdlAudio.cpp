// SDL2_mixer backend (see SdlAudio.h).
#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "engine/audio/MixStage.h"
#include "engine/audio/SoundSynth.h"
#include "platform/log.h"

namespace ff {

namespace {

// A channel id is generation * kIdStride + mixer channel: a stale id (its play has ended and the channel
// has been reused) no longer matches the channel's generation.
constexpr int kIdStride = 256;
constexpr uint32_t kMaxGeneration = 0x7fffffff / kIdStride - 1;

// Every channel and the music play with the mix's headroom; the post-mix pass makes it up (MixStage.h).
int toMixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * mix::kChannelHeadroom * MIX_MAX_VOLUME + 0.5f);
}

// The mixer's post-mix hook: the summed signed 16-bit stream, on the audio thread.
void postMix(void*, Uint8* stream, int len) {
    mix::softLimit(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(len) / sizeof(int16_t));
}

bool ourClip(const std::string& name) { return synthClipSeconds(name) > 0; }

// Whether anything SDL could play through is in sight: a sound server's socket or an ALSA/OSS playback
// device. When nothing is, SDL would still start its ALSA driver, fail to open "default", and then
// spend ~100 ms waiting for ALSA's device watcher to stop before the dummy driver can start.
bool soundDeviceInSight() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (std::getenv("PULSE_SERVER")) return true;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run)
        for (const char* sock : {"/pulse/native", "/pipewire-0"})
            if (fs::exists(std::string(run) + sock, ec)) return true;
    if (fs::exists("/dev/dsp", ec)) return true;
    for (fs::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (n.rfind("pcmC", 0) == 0 && !n.empty() && n.back() == 'p') return true;
    }
    return false;
}

}  // namespace

SdlAudio::SdlAudio(const Options& options) {
    std::lock_guard lock(mutex_);
    const char* asked = std::getenv("SDL_AUDIODRIVER");
    const bool none = !(asked && *asked) && !soundDeviceInSight();
    if (none || !tryOpen(options)) {
        // No sound card (or a driver name that does not exist): carry on with SDL's dummy driver, which
        // mixes into nothing at the device's pace, so playing and is-playing still behave.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        fellBack_ = true;
        tryOpen(options);
        log::message("Audio: no sound device, running silent");
    }
    if (!open_) return;
    channels_ = Mix_AllocateChannels(std::clamp(options.channels, 1, kIdStride));
    generation_.assign(static_cast<size_t>(channels_), 1);
    startedAt_.assign(static_cast<size_t>(channels_), 0);
    looping_.assign(static_cast<size_t>(channels_), false);
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 1) device_ = {freq, format, channels};
    background_ = options.background;
    if (background_) {
        // The music loops first: a scene asks for its music as it loads, effects come with play.
        std::vector<std::string> order;
        for (const std::string& n : synthClipNames())
            if (n.rfind("music_", 0) == 0) order.push_back(n);
        for (const std::string& n : synthClipNames())
            if (n.rfind("music_", 0) != 0) order.push_back(n);
        maker_.hold(options.holdBackground);
        maker_.start(std::move(order), device_, [this](SdlClipMaker::Made&& m) { onMade(std::move(m)); });
    }
}

SdlAudio::~SdlAudio() {
    maker_.stop();  // before the lock: the worker may be waiting for it to hand over a clip
    std::lock_guard lock(mutex_);
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [name, m] : musics_)
        if (m.music) Mix_FreeMusic(m.music);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::tryOpen(const Options& o) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(o.frequency, AUDIO_S16SYS, 2, o.bufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 1 && format == AUDIO_S16SYS) Mix_SetPostMix(postMix, nullptr);
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "";
    open_ = true;
    return true;
}

void SdlAudio::warnOnce(const std::string& name, const std::string& line) {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.push_back(name);
    log::message(line);
}

Mix_Chunk* SdlAudio::adopt(SdlClipMaker::Made& made) {
    if (!made.bytes) {
        log::message("Audio: could not make clip '" + made.name + "'");
        return nullptr;
    }
    Mix_Chunk* c = Mix_QuickLoad_RAW(made.bytes, made.length);
    if (!c) {
        SDL_free(made.bytes);
        log::message("Audio: could not load clip '" + made.name + "': " + SDL_GetError());
        return nullptr;
    }
    c->allocated = 1;  // the samples were SDL_malloc'ed: Mix_FreeChunk frees them with the chunk
    made.bytes = nullptr;
    return c;
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    if (!ourClip(name)) {
        warnOnce(name, "Audio: no clip named '" + name + "'; it plays as silence");
        return nullptr;
    }
    if (background_) {
        maker_.want(name);
        return nullptr;
    }
    SdlClipMaker::Made made{name, nullptr, 0};
    SdlClipMaker::make(name, device_, made);
    Mix_Chunk* c = adopt(made);
    chunks_[name] = c;
    return c;
}

void SdlAudio::onMade(SdlClipMaker::Made&& made) {
    std::lock_guard lock(mutex_);
    if (!open_ || chunks_.count(made.name)) {
        SDL_free(made.bytes);
        return;
    }
    Mix_Chunk* c = adopt(made);
    chunks_[made.name] = c;
    // Loops that were asked for while the clip was being made start now, on the channel kept for them.
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->clip != made.name) {
            ++it;
            continue;
        }
        if (!c || Mix_PlayChannel(it->channel, c, -1) < 0) looping_[static_cast<size_t>(it->channel)] = false;
        it = pending_.erase(it);
    }
}

bool SdlAudio::pendingOn(int ch) const {
    return std::any_of(pending_.begin(), pending_.end(), [ch](const Pending& p) { return p.channel == ch; });
}

Mix_Music* SdlAudio::music(const std::string& name) {
    auto it = musics_.find(name);
    if (it != musics_.end()) return it->second.music;
    if (!ourClip(name)) {
        warnOnce(name, "Audio: no music named '" + name + "'; none plays");
        return nullptr;
    }
    // The mixer's music stream is not what the scenes use (they loop an AudioSource), so it is made
    // here, on the caller's thread, in either mode.
    Music& m = musics_[name];
    m.wav = pcmToWav(synthesiseClip(name));
    m.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(m.wav.data(), static_cast<int>(m.wav.size())), 1);
    if (!m.music) log::message("Audio: could not load music '" + name + "': " + SDL_GetError());
    return m.music;
}

// A channel that is not sounding, or else the one-shot that has sounded longest (it is cut for the new
// one). Looping sounds (the music on a source, a laser's hum) are never cut: they would not come back.
// A channel kept for a loop whose clip is still being made counts as a sounding loop.
// (Our own play order, not Mix_GroupOldest: that one goes by millisecond ticks, and sounds started in the
// same millisecond tie.)
int SdlAudio::freeChannel() {
    int oldest = -1;
    for (int ch = 0; ch < channels_; ++ch) {
        const size_t c = static_cast<size_t>(ch);
        if (!Mix_Playing(ch) && !pendingOn(ch)) return ch;
        if (!looping_[c] && (oldest < 0 || startedAt_[c] < startedAt_[static_cast<size_t>(oldest)])) oldest = ch;
    }
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

int SdlAudio::play(const AudioClip& clip, float volume, int loops) {
    if (!open_ || clip.empty()) return -1;
    Mix_Chunk* c = chunk(clip.name);
    // Only a loop waits for a clip still being made; a failed or unknown clip has its entry or no name.
    const bool waits = !c && loops < 0 && background_ && ourClip(clip.name) && !chunks_.count(clip.name);
    if (!c && !waits) return -1;
    int ch = freeChannel();
    if (ch < 0) return -1;
    // Volume first, then play: the channel is idle, so the mixer cannot start it at the old volume.
    Mix_Volume(ch, toMixVolume(volume));
    if (c && Mix_PlayChannel(ch, c, loops) < 0) return -1;
    if (!c) pending_.push_back({ch, clip.name});
    startedAt_[static_cast<size_t>(ch)] = ++plays_;
    looping_[static_cast<size_t>(ch)] = loops < 0;
    uint32_t& gen = generation_[static_cast<size_t>(ch)];
    gen = gen >= kMaxGeneration ? 1 : gen + 1;
    return static_cast<int>(gen) * kIdStride + ch;
}

int SdlAudio::playOnce(const AudioClip& clip, float volume) {
    std::lock_guard lock(mutex_);
    return play(clip, volume, 0);
}

int SdlAudio::playOwn(const AudioClip& clip, float volume, bool loop) {
    std::lock_guard lock(mutex_);
    return play(clip, volume, loop ? -1 : 0);
}

int SdlAudio::channelOf(int id) const {
    if (!open_ || id < kIdStride) return -1;
    int ch = id % kIdStride;
    if (ch >= channels_ || generation_[static_cast<size_t>(ch)] != static_cast<uint32_t>(id / kIdStride)) return -1;
    return ch;
}

void SdlAudio::stopChannel(int channel) {
    std::lock_guard lock(mutex_);
    int ch = channelOf(channel);
    if (ch < 0) return;
    std::erase_if(pending_, [ch](const Pending& p) { return p.channel == ch; });
    Mix_HaltChannel(ch);
}

bool SdlAudio::channelPlaying(int channel) {
    std::lock_guard lock(mutex_);
    int ch = channelOf(channel);
    return ch >= 0 && (Mix_Playing(ch) != 0 || pendingOn(ch));
}

void SdlAudio::playMusic(const AudioClip& clip, float volume) {
    std::lock_guard lock(mutex_);
    if (!open_ || clip.empty()) return;
    Mix_Music* m = music(clip.name);
    if (!m) return;
    Mix_VolumeMusic(toMixVolume(volume));
    // Mix_PlayMusic halts whatever music is playing and starts this one at its beginning; -1 loops.
    if (Mix_PlayMusic(m, -1) != 0) log::message(std::string("Audio: music did not start: ") + SDL_GetError());
}

void SdlAudio::stopMusic() {
    std::lock_guard lock(mutex_);
    if (open_) Mix_HaltMusic();
}

bool SdlAudio::musicPlaying() {
    std::lock_guard lock(mutex_);
    return open_ && Mix_PlayingMusic() != 0;
}

}  // namespace ff
