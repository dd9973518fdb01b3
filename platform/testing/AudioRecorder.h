// A sound backend for tests: it remembers what was asked and keeps channels "playing" on the world's
// clock. Tests install it with setAudio(&audioRecorder()).
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"

namespace ff {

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

// One recorder shared by a test program's fixtures.
AudioRecorder& audioRecorder();

}  // namespace ff
