/*
 * Plays nothing: it notes sound requests as events and keeps a list of channels that end by World
 * time. start() computes the end from the clip's length, and expire() drops finished channels
 * before one is started, stopped or queried. Music is a flag and a name apart from the channels,
 * so it does not run out by itself.
 */
#include "platform/testing/AudioRecorder.h"

#include <algorithm>
#include <limits>

#include "engine/audio/SoundSynth.h"

namespace ff {

namespace {
// A name the synthesiser does not know still plays for a while, like a short effect would.
constexpr double kUnknownClipSeconds = 0.5;
}  // namespace

AudioRecorder& audioRecorder() {
    static AudioRecorder recorder;
    return recorder;
}

std::vector<std::string> AudioRecorder::clipsPlayed() const {
    std::vector<std::string> out;
    for (const Event& e : events)
        if (e.kind == "once" || e.kind == "own") out.push_back(e.clip);
    return out;
}

// next_ is left alone, so an id from before the reset does not match a channel started later.
void AudioRecorder::reset() {
    events.clear();
    playing_.clear();
    music_ = false;
    musicClip_.clear();
    lastVolume_ = 0;
}

int AudioRecorder::start(const AudioClip& clip, float volume, bool loop) {
    expire();
    lastVolume_ = volume;
    World* w = World::currentOrNull();
    double now = w ? w->time() : 0.0;
    double len = synthClipSeconds(clip.name);
    if (len <= 0) len = kUnknownClipSeconds;
    // A 0.5 s clip started at 2.0 is dropped once the time reaches 2.5. Loops, and sounds started
    // with no World to give the time, have no end.
    double end = loop || !w ? std::numeric_limits<double>::infinity() : now + len;
    int id = next_++;
    playing_.push_back({id, clip.name, w, end});
    return id;
}

// Drops channels that have played out, or that belong to another World than the current one.
void AudioRecorder::expire() {
    World* w = World::currentOrNull();
    double now = w ? w->time() : 0.0;
    std::erase_if(playing_, [&](const Channel& c) { return c.world != w || now >= c.end; });
}

int AudioRecorder::playOnce(const AudioClip& clip, float volume) {
    // An empty clip leaves no event and takes no channel.
    if (clip.empty()) return -1;
    events.push_back({"once", clip.name});
    return start(clip, volume, false);
}

int AudioRecorder::playOwn(const AudioClip& clip, float volume, bool loop) {
    if (clip.empty()) return -1;
    events.push_back({"own", clip.name});
    return start(clip, volume, loop);
}

void AudioRecorder::stopChannel(int channel) {
    expire();
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Channel& c) { return c.id == channel; });
    if (it == playing_.end()) return;  // already over: nothing to stop
    events.push_back({"stop", it->clip});
    playing_.erase(it);
}

bool AudioRecorder::channelPlaying(int channel) {
    expire();
    return std::any_of(playing_.begin(), playing_.end(), [&](const Channel& c) { return c.id == channel; });
}

void AudioRecorder::playMusic(const AudioClip& clip, float volume) {
    if (clip.empty()) return;
    events.push_back({"music", clip.name});
    music_ = true;
    musicClip_ = clip.name;
    lastVolume_ = volume;
}

void AudioRecorder::stopMusic() {
    // Recorded even when no music plays; the name is that of the last music clip started, or empty
    // after a reset.
    events.push_back({"stopMusic", musicClip_});
    music_ = false;
}

}  // namespace ff
