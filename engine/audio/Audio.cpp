// The null backend, the backend accessor and the sound source component.
#include <algorithm>

#include "platform/audio.h"

namespace ff {

// ---------------------------------------------------------------------------------------------
// The backend in use

namespace {

// Without a sound device: nothing plays, so no channel is ever playing.
class NullAudio final : public AudioBackend {
public:
    int playOnce(const AudioClip&, float) override { return -1; }
    int playOwn(const AudioClip&, float, bool) override { return -1; }
    void stopChannel(int) override {}
    bool channelPlaying(int) override { return false; }
    void playMusic(const AudioClip&, float) override {}
    void stopMusic() override {}
    bool musicPlaying() override { return false; }
};

NullAudio gNull;
AudioBackend* gBackend = nullptr;

}  // namespace

AudioBackend& audio() { return gBackend ? *gBackend : gNull; }

void setAudio(AudioBackend* backend) { gBackend = backend; }

// ---------------------------------------------------------------------------------------------
// AudioSource

void AudioSource::awake() {
    // Nothing to prepare: clips are synthesised at start-up and looked up by name when played.
}

void AudioSource::onEnable() {
    if (playOnAwake && !clip.empty()) setHooks(kUpdate);  // play at this frame's (or the next) update
}

void AudioSource::update() {
    setHooks(0);
    if (playOnAwake && !clip.empty()) play();
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    if (c.empty() || !isActiveAndEnabled()) return;
    AudioBackend& backend = audio();
    std::erase_if(oneShots_, [&](int ch) { return !backend.channelPlaying(ch); });
    int ch = backend.playOnce(c, volume * volumeScale);
    if (ch >= 0) oneShots_.push_back(ch);
}

void AudioSource::play() {
    if (clip.empty() || !isActiveAndEnabled()) return;
    AudioBackend& backend = audio();
    if (channel_ >= 0) backend.stopChannel(channel_);
    channel_ = backend.playOwn(clip, volume, loop);
}

void AudioSource::stop() {
    setHooks(0);  // a pending play-on-awake is dropped too
    AudioBackend& backend = audio();
    if (channel_ >= 0) backend.stopChannel(channel_);
    channel_ = -1;
    for (int ch : oneShots_) backend.stopChannel(ch);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    AudioBackend& backend = audio();
    if (channel_ >= 0 && backend.channelPlaying(channel_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [&](int ch) { return backend.channelPlaying(ch); });
}

}  // namespace ff
