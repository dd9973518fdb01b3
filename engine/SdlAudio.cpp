// SDL2_mixer backend (see SdlAudio.h).
#include "engine/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/SoundSynth.h"
#include "platform/log.h"

namespace ff {

namespace {

// A channel id is generation * kIdStride + mixer channel: a stale id (its play has ended and the channel
// has been reused) no longer matches the channel's generation.
constexpr int kIdStride = 256;
constexpr uint32_t kMaxGeneration = 0x7fffffff / kIdStride - 1;

int toMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f); }

}  // namespace

SdlAudio::SdlAudio(const Options& options) {
    if (!tryOpen(options)) {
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
    for (const std::string& name : synthClipNames()) chunk(name);
}

SdlAudio::~SdlAudio() {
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
    const char* d = SDL_GetCurrentAudioDriver();
    driver_ = d ? d : "";
    open_ = true;
    return true;
}

Mix_Chunk* SdlAudio::chunk(const std::string& name) {
    auto it = chunks_.find(name);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (const Pcm* pcm = synthClip(name)) {
        // The mixer converts the clip to the device's rate and layout as it loads it.
        std::vector<uint8_t> wav = pcmToWav(*pcm);
        c = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!c) log::message("Audio: could not load clip '" + name + "': " + SDL_GetError());
    } else if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
        warned_.push_back(name);
        log::message("Audio: no clip named '" + name + "'; it plays as silence");
    }
    if (c || synthClip(name)) chunks_[name] = c;
    return c;
}

Mix_Music* SdlAudio::music(const std::string& name) {
    auto it = musics_.find(name);
    if (it != musics_.end()) return it->second.music;
    const Pcm* pcm = synthClip(name);
    if (!pcm) {
        if (std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
            warned_.push_back(name);
            log::message("Audio: no music named '" + name + "'; none plays");
        }
        return nullptr;
    }
    Music& m = musics_[name];
    m.wav = pcmToWav(*pcm);
    m.music = Mix_LoadMUS_RW(SDL_RWFromConstMem(m.wav.data(), static_cast<int>(m.wav.size())), 1);
    if (!m.music) log::message("Audio: could not load music '" + name + "': " + SDL_GetError());
    return m.music;
}

// A channel that is not sounding, or else the one-shot that has sounded longest (it is cut for the new
// one). Looping sounds (the music on a source, a laser's hum) are never cut: they would not come back.
// (Our own play order, not Mix_GroupOldest: that one goes by millisecond ticks, and sounds started in the
// same millisecond tie.)
int SdlAudio::freeChannel() {
    int oldest = -1;
    for (int ch = 0; ch < channels_; ++ch) {
        const size_t c = static_cast<size_t>(ch);
        if (!Mix_Playing(ch)) return ch;
        if (!looping_[c] && (oldest < 0 || startedAt_[c] < startedAt_[static_cast<size_t>(oldest)])) oldest = ch;
    }
    if (oldest >= 0) Mix_HaltChannel(oldest);
    return oldest;
}

int SdlAudio::play(const AudioClip& clip, float volume, int loops) {
    if (!open_ || clip.empty()) return -1;
    Mix_Chunk* c = chunk(clip.name);
    if (!c) return -1;
    int ch = freeChannel();
    if (ch < 0) return -1;
    // Volume first, then play: the channel is idle, so the mixer cannot start it at the old volume.
    Mix_Volume(ch, toMixVolume(volume));
    if (Mix_PlayChannel(ch, c, loops) < 0) return -1;
    startedAt_[static_cast<size_t>(ch)] = ++plays_;
    looping_[static_cast<size_t>(ch)] = loops < 0;
    uint32_t& gen = generation_[static_cast<size_t>(ch)];
    gen = gen >= kMaxGeneration ? 1 : gen + 1;
    return static_cast<int>(gen) * kIdStride + ch;
}

int SdlAudio::playOnce(const AudioClip& clip, float volume) { return play(clip, volume, 0); }

int SdlAudio::playOwn(const AudioClip& clip, float volume, bool loop) { return play(clip, volume, loop ? -1 : 0); }

int SdlAudio::channelOf(int id) const {
    if (!open_ || id < kIdStride) return -1;
    int ch = id % kIdStride;
    if (ch >= channels_ || generation_[static_cast<size_t>(ch)] != static_cast<uint32_t>(id / kIdStride)) return -1;
    return ch;
}

void SdlAudio::stopChannel(int channel) {
    int ch = channelOf(channel);
    if (ch >= 0) Mix_HaltChannel(ch);
}

bool SdlAudio::channelPlaying(int channel) {
    int ch = channelOf(channel);
    return ch >= 0 && Mix_Playing(ch) != 0;
}

void SdlAudio::playMusic(const AudioClip& clip, float volume) {
    if (!open_ || clip.empty()) return;
    Mix_Music* m = music(clip.name);
    if (!m) return;
    Mix_VolumeMusic(toMixVolume(volume));
    // Mix_PlayMusic halts whatever music is playing and starts this one at its beginning; -1 loops.
    if (Mix_PlayMusic(m, -1) != 0) log::message(std::string("Audio: music did not start: ") + SDL_GetError());
}

void SdlAudio::stopMusic() {
    if (open_) Mix_HaltMusic();
}

bool SdlAudio::musicPlaying() { return open_ && Mix_PlayingMusic() != 0; }

}  // namespace ff
