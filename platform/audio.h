// Audio: clips by name, sources that play a clip once (overlapping) or their own clip, music.
// Clips are synthesised by the game at start-up (see engine/SoundSynth); a clip is named by text.
// Calling context: main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace ff {

struct AudioClip {
    std::string name;  // empty = no clip
    bool empty() const { return name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

// What plays the sound. The desktop backend mixes with SDL2_mixer; the recorder (the default) only
// remembers what was asked, for tests and headless runs.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Plays a clip once on a free channel, overlapping whatever is playing. Returns a channel id or -1.
    virtual int playOnce(const AudioClip& clip, float volume) = 0;
    // Plays a clip on a channel of its own (looping if asked) and returns its id, or -1.
    virtual int playOwn(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void stopChannel(int channel) = 0;
    virtual bool channelPlaying(int channel) = 0;
    virtual void playMusic(const AudioClip& clip, float volume) = 0;  // loops, from the beginning
    virtual void stopMusic() = 0;
    virtual bool musicPlaying() = 0;
};

class AudioRecorder : public AudioBackend {
public:
    struct Event {
        std::string kind;  // "once", "own", "stop", "music", "stopMusic"
        std::string clip;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
    std::vector<std::string> clipsPlayed() const;  // clip names of "once" and "own" plays, in order
    void clear() { events.clear(); }

    int playOnce(const AudioClip& clip, float volume) override;
    int playOwn(const AudioClip& clip, float volume, bool loop) override;
    void stopChannel(int channel) override;
    bool channelPlaying(int channel) override;
    void playMusic(const AudioClip& clip, float volume) override;
    void stopMusic() override;
    bool musicPlaying() override { return music_; }
    // Own-clip channels stay "playing" until stopped or until this many seconds of finish() calls.
    void finishAll() { playing_.clear(); }

private:
    std::vector<int> playing_;
    int next_ = 1;
    bool music_ = false;
};

AudioBackend& audio();
void setAudio(AudioBackend* backend);  // not owned; nullptr restores the built-in recorder
AudioRecorder& audioRecorder();        // the built-in recorder

// A sound source on an object.
class AudioSource : public Behaviour {
public:
    AudioSource() { setHooks(0); }
    AudioClip clip;
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = false;

    void playOneShot(const AudioClip& c, float volumeScale = 1.0f);
    void play();
    void stop();
    bool isPlaying() const;

    void awake() override;
    void onDisable() override { stop(); }

private:
    int channel_ = -1;
};

}  // namespace ff
