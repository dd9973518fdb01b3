// Makes the mixer's copy of synthesised clips: synthesise (engine/SoundSynth), convert to the sound
// device's format, and hand over the converted samples alone, so a clip is held once, by the mixer,
// not also as the synthesiser's PCM.
//
// make() does one clip on the calling thread. start() does a list of clips on a worker thread, so
// the game can show its first frame before any sound exists; clips asked for with want() jump the
// queue. `ready` is called on the worker thread, once per clip, in the order they are finished.
// Calling context: any thread for make(); start/want/hold/stop from one owner thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ff {

class SdlClipMaker {
public:
    struct DeviceFormat {
        int frequency = 44100;  // Hz
        uint16_t format = 0;    // SDL audio format (AUDIO_S16SYS, ...)
        int channels = 2;
    };
    // Samples in the device's format; `bytes` was allocated with SDL_malloc and belongs to the receiver.
    // The worker hands over a clip it could not make with `bytes` null.
    struct Made {
        std::string name;
        uint8_t* bytes = nullptr;
        uint32_t length = 0;
    };
    using Ready = std::function<void(Made&&)>;

    SdlClipMaker() = default;
    ~SdlClipMaker() { stop(); }
    SdlClipMaker(const SdlClipMaker&) = delete;
    SdlClipMaker& operator=(const SdlClipMaker&) = delete;

    // One clip, now. False for a name the synthesiser does not know or a conversion that failed.
    static bool make(const std::string& name, const DeviceFormat& device, Made& out);

    // Makes every clip of `order`, first to last (asked-for ones first), on one worker thread.
    void start(std::vector<std::string> order, const DeviceFormat& device, Ready ready);
    // Moves a clip that is not yet made to the front of the queue.
    void want(const std::string& name);
    // While held the worker does not begin another clip (tests use it to ask before a clip is ready).
    void hold(bool on);
    // Finishes the clip in hand (at most a few tens of milliseconds), drops the rest and joins.
    void stop();
    // True once every clip of the list has been handed over (or stop() was called).
    bool finished() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::string> queue_;
    DeviceFormat device_;
    Ready ready_;
    bool held_ = false, stopping_ = false, busy_ = false;
    std::thread worker_;
};

}  // namespace ff
