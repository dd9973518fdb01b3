// The desktop audio backend on SDL2_mixer: every synthesised clip becomes a mixer chunk at start-up,
// one-shots overlap on up to `channels` mixer channels, music loops through the mixer's music stream.
// With no usable sound device it falls back to SDL's dummy driver and logs
// "Audio: no sound device, running silent"; if even that fails every call is a quiet no-op. It never
// stops the game from starting.
// Calling context: main thread. Construct after SDL_Init (or on its own: it initialises SDL's audio
// subsystem itself) and destroy before SDL_Quit.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ff {

class SdlAudio : public AudioBackend {
public:
    struct Options {
        int channels = 32;          // simultaneous sounds; beyond, a new one cuts the oldest one-shot
        int frequency = 44100;      // Hz asked of the device
        int bufferFrames = 1024;    // device buffer: ~23 ms at 44.1 kHz
    };
    SdlAudio() : SdlAudio(Options{}) {}
    explicit SdlAudio(const Options& options);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // False when no driver at all could be opened (then nothing is ever mixed).
    bool open() const { return open_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", "disk" ...), empty when not open.
    const std::string& driver() const { return driver_; }
    bool fellBackToDummy() const { return fellBack_; }

    int playOnce(const AudioClip& clip, float volume) override;
    int playOwn(const AudioClip& clip, float volume, bool loop) override;
    void stopChannel(int channel) override;
    bool channelPlaying(int channel) override;
    void playMusic(const AudioClip& clip, float volume) override;
    void stopMusic() override;
    bool musicPlaying() override;

private:
    bool tryOpen(const Options& o);
    Mix_Chunk* chunk(const std::string& name);  // nullptr (logged once) for a name we have no clip for
    Mix_Music* music(const std::string& name);
    int freeChannel();
    int play(const AudioClip& clip, float volume, int loops);
    int channelOf(int id) const;  // the mixer channel of a live id, or -1

    bool open_ = false;
    bool fellBack_ = false;
    std::string driver_;
    int channels_ = 0;
    std::vector<uint32_t> generation_;  // per mixer channel: bumped on every play, part of the id
    std::vector<uint64_t> startedAt_;   // per mixer channel: the play count when its sound started
    std::vector<bool> looping_;         // per mixer channel: its sound repeats until stopped
    uint64_t plays_ = 0;
    std::map<std::string, Mix_Chunk*> chunks_;
    struct Music {
        std::vector<uint8_t> wav;  // the mixer streams from this memory
        Mix_Music* music = nullptr;
    };
    std::map<std::string, Music> musics_;
    std::vector<std::string> warned_;
};

}  // namespace ff
