/*
 * Turns a named clip into samples in the sound device's format, either directly through make() or
 * one after another on a worker thread. start() fills a queue that run() empties, passing each
 * result, failures included, to the ready callback. The mutex guards the queue and flags but is
 * released while a clip is synthesised and handed over.
 */
#include "engine/audio/SdlClipMaker.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/SoundSynth.h"

namespace ff {

bool SdlClipMaker::make(const std::string& name, const DeviceFormat& device, Made& out) {
    Pcm pcm = synthesiseClip(name);  // not the shared cache: the mixer's copy is the only one kept
    if (pcm.samples.empty()) return false;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate, device.format,
                          static_cast<Uint8>(device.channels), device.frequency) < 0)
        return false;
    const size_t bytes = pcm.samples.size() * sizeof(int16_t);
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 mono
    // samples are 2000 bytes, but become 4000 in 16-bit stereo.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1))));
    if (!cvt.buf) return false;
    std::memcpy(cvt.buf, pcm.samples.data(), bytes);
    pcm = Pcm{};  // the synthesised samples are not needed past this point
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return false;
    }
    const auto length = static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len);
    // The conversion buffer is sized for the worst case; give back what it did not use.
    auto* shrunk = static_cast<Uint8*>(SDL_realloc(cvt.buf, length));
    out.name = name;
    // A failed realloc leaves the old block valid, so it is handed over instead.
    out.bytes = shrunk ? shrunk : cvt.buf;
    out.length = static_cast<uint32_t>(length);
    return true;
}

void SdlClipMaker::start(std::vector<std::string> order, const DeviceFormat& device, Ready ready) {
    // Joins any earlier worker first; assigning over a joinable std::thread would terminate the
    // program.
    stop();
    std::lock_guard lock(mutex_);
    queue_.assign(order.begin(), order.end());
    device_ = device;
    ready_ = std::move(ready);
    stopping_ = false;
    worker_ = std::thread([this] { run(); });
}

void SdlClipMaker::want(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = std::find(queue_.begin(), queue_.end(), name);
    // A name not in the queue is already taken or was never listed, so it is not added.
    if (it == queue_.end() || it == queue_.begin()) return;
    queue_.erase(it);
    queue_.push_front(name);
}

void SdlClipMaker::hold(bool on) {
    {
        std::lock_guard lock(mutex_);
        held_ = on;
    }
    wake_.notify_all();
}

void SdlClipMaker::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

bool SdlClipMaker::finished() const {
    std::lock_guard lock(mutex_);
    return queue_.empty() && !busy_;
}

void SdlClipMaker::run() {
    for (;;) {
        std::string name;
        {
            std::unique_lock lock(mutex_);
            // Stopping overrides a hold, otherwise stop() would wait forever in join().
            wake_.wait(lock, [this] { return stopping_ || !held_; });
            if (stopping_ || queue_.empty()) return;
            name = std::move(queue_.front());
            queue_.pop_front();
            // Set under the same lock as the pop, so finished() cannot see an empty queue while
            // the last clip is still being made.
            busy_ = true;
        }
        Made made;
        if (!make(name, device_, made)) made = Made{name, nullptr, 0};  // handed over as a failure
        ready_(std::move(made));
        std::lock_guard lock(mutex_);
        busy_ = false;
    }
}

}  // namespace ff
