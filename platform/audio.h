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
    // A channel id names one play: once that play has ended, the id reads as not playing and stopping it
    // does nothing, even after the mixer has reused the channel for another sound.
    virtual bool channelPlaying(int channel) = 0;
    virtual void playMusic(const AudioClip& clip, float volume) = 0;  // loops, from the beginning
    virtual void stopMusic() = 0;
    virtual bool musicPlaying() = 0;
};

// The recorder keeps a clip's channel "playing" for the clip's synthesised length in world time (the
// current World's time(); 0.5 s for a name the synthesiser does not know), a looping own clip until it
// is stopped. Channels started in another World read as finished, so one test's sounds never leak into
// the next. Without a World there is no clock: channels play until stopped or finishAll().
class AudioRecorder : public AudioBackend {
public:
    struct Event {
        std::string kind;  // "once", "own", "stop", "music", "stopMusic"
        std::string clip;
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> events;
    std::vector<std::string> clipsPlayed() const;  // clip names of "once" and "own" plays, in order
    void clear() { events.clear(); }               // the event list only; what is playing keeps playing
    void reset();                                  // events, channels and music: a fresh recorder

    int playOnce(const AudioClip& clip, float volume) override;
    int playOwn(const AudioClip& clip, float volume, bool loop) override;
    void stopChannel(int channel) override;
    bool channelPlaying(int channel) override;
    void playMusic(const AudioClip& clip, float volume) override;
    void stopMusic() override;
    bool musicPlaying() override { return music_; }
    // Ends every channel at once, as if all clips had played out.
    void finishAll() { playing_.clear(); }

    const std::string& musicClip() const { return musicClip_; }  // the music last started ("" none)
    float lastVolume() const { return lastVolume_; }             // volume of the last play of any kind

private:
    struct Channel {
        int id;
        std::string clip;
        const void* world;  // the World it started in (nullptr: none)
        double end;         // world time at which it has played out (infinity: until stopped)
    };
    int start(const AudioClip& clip, float volume, bool loop);
    void expire();

    std::vector<Channel> playing_;
    int next_ = 1;
    bool music_ = false;
    std::string musicClip_;
    float lastVolume_ = 0;
};

AudioBackend& audio();
void setAudio(AudioBackend* backend);  // not owned; nullptr restores the built-in recorder
AudioRecorder& audioRecorder();        // the built-in recorder

// A sound source on an object. One-shots overlap each other and the source's own clip; isPlaying() is
// true while any of them sounds, so a caller can skip a sound while the source is busy. Stopping or
// disabling the source silences all of it. A disabled or inactive source plays nothing.
class AudioSource : public Behaviour {
public:
    AudioSource() { setHooks(0); }
    AudioClip clip;
    float volume = 1.0f;  // 0..1, scales every play of this source
    bool loop = false;    // for the own clip (play())
    // Plays the own clip when the source becomes enabled and active, at the next frame's update: the
    // other behaviours' onEnable of that moment can still switch the source off before it sounds.
    bool playOnAwake = false;

    void playOneShot(const AudioClip& c, float volumeScale = 1.0f);
    void play();  // the own clip, from its start (restarts it if it is already playing)
    void stop();
    bool isPlaying() const;

    void awake() override;
    void onEnable() override;
    void update() override;
    void onDisable() override { stop(); }

private:
    int channel_ = -1;
    std::vector<int> oneShots_;  // channels of one-shots that may still be sounding
};

}  // namespace ff
