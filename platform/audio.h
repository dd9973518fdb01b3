// Audio: clips by name, sources that play a clip once (overlapping) or their own clip, music.
// Clips are synthesised at start-up from the game's recipes (content/ClipRecipes.h); a clip is named by text.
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

// What plays the sound. The desktop backend mixes with SDL2_mixer. Until one is installed a null
// backend stands in: it plays nothing and no channel of it is ever playing.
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

AudioBackend& audio();
void setAudio(AudioBackend* backend);  // not owned; nullptr restores the null backend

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
