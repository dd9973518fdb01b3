// The desktop audio backend on SDL2_mixer: synthesised clips become mixer chunks (held once, in the
// device's format), one-shots overlap on up to `channels` mixer channels, music loops through the
// mixer's music stream. With no usable sound device it falls back to SDL's dummy driver and logs
// "Audio: no sound device, running silent"; if even that fails every call is a quiet no-op. It never
// stops the game from starting.
//
// Clips are made either on first use (the default) or, with Options::background, on a worker thread
// that starts at construction, the music loops first: the game's first frame does not wait for ~90 ms
// of synthesis. Until a clip is ready, a one-shot of it plays nothing (returns -1: it would sound late
// and out of step), while a looping play (a scene's music, a hum) gets its channel id at once, reads as
// playing, and starts sounding as soon as the clip arrives. A clip asked for moves to the front.
// Calling context: main thread (the worker only hands over clips, under the backend's lock). Construct
// after SDL_Init (or on its own: it initialises SDL's audio subsystem itself) and destroy before SDL_Quit.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/SdlClipMaker.h"
#include "platform/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace ff {

class SdlAudio : public AudioBackend {
public:
    struct Options {
        int channels = 32;        // simultaneous sounds; beyond, a new one cuts the oldest one-shot
        int frequency = 44100;    // Hz asked of the device
        int bufferFrames = 1024;  // device buffer: ~23 ms at 44.1 kHz
        bool background = false;  // make every clip on a worker thread from the start (the game)
        bool holdBackground =
            false;  // the worker waits for holdBackground(false) (the game: until its first frame is shown)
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
    // Background mode: true once the worker has made every clip (always true otherwise).
    bool clipsReady() const { return !background_ || maker_.finished(); }
    void holdBackground(bool on) { maker_.hold(on); }

    int playOnce(const AudioClip& clip, float volume) override;
    int playOwn(const AudioClip& clip, float volume, bool loop) override;
    void stopChannel(int channel) override;
    bool channelPlaying(int channel) override;
    void playMusic(const AudioClip& clip, float volume) override;
    void stopMusic() override;
    bool musicPlaying() override;

private:
    // Everything below runs with mutex_ held.
    bool tryOpen(const Options& o);
    // nullptr for a name we have no clip for (logged once), or, in background mode, one not made yet.
    Mix_Chunk* chunk(const std::string& name);
    Mix_Chunk* adopt(SdlClipMaker::Made& made);
    void onMade(SdlClipMaker::Made&& made);  // on the worker thread; takes mutex_ itself
    bool pendingOn(int ch) const;
    Mix_Music* music(const std::string& name);
    int freeChannel();
    int play(const AudioClip& clip, float volume, int loops);
    int channelOf(int id) const;  // the mixer channel of a live id, or -1
    void warnOnce(const std::string& name, const std::string& line);

    mutable std::mutex mutex_;
    bool background_ = false;
    SdlClipMaker::DeviceFormat device_;
    SdlClipMaker maker_;
    // Loops asked for before their clip was made: their channel is kept for them until it arrives.
    struct Pending {
        int channel;
        std::string clip;
    };
    std::vector<Pending> pending_;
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
