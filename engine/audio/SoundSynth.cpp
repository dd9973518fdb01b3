// The installed clip table, the start-up cache and the WAV writer.
#include "engine/audio/SoundSynth.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <span>
#include <system_error>
#include <thread>

#include "engine/audio/SoundSynthDsp.h"

namespace ff {

namespace {

// The game's table, set once by installClipRecipes(); the count is written before the pointer is published.
std::atomic<const ClipRecipe*> gTable{nullptr};
std::atomic<size_t> gCount{0};

std::span<const ClipRecipe> installed() {
    const ClipRecipe* t = gTable.load(std::memory_order_acquire);
    return t ? std::span<const ClipRecipe>(t, gCount.load(std::memory_order_relaxed)) : std::span<const ClipRecipe>{};
}

const ClipRecipe* findDef(std::string_view name) {
    for (const ClipRecipe& d : installed())
        if (name == d.name) return &d;
    return nullptr;
}

struct Cache {
    std::mutex m;
    bool filled = false;
    std::map<std::string, Pcm, std::less<>> clips;  // not changed once filled
};

// Fills the cache on up to four threads; the table is walked from its end so that the long music loops
// start first and the short effects fill in around them. Without threads it runs on the caller's.
void synthesiseInto(std::map<std::string, Pcm, std::less<>>& clips, std::span<const ClipRecipe> table) {
    const size_t count = table.size();
    std::vector<Pcm> out(count);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next.fetch_add(1)) < count;) {
            const ClipRecipe& d = table[count - 1 - k];
            out[count - 1 - k] = d.render(d.seconds);
        }
    };
    std::vector<std::thread> helpers;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    try {
        for (unsigned i = 1; i < threads; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {  // no threads to be had: the caller's thread does it all
    }
    work();
    for (std::thread& t : helpers) t.join();
    for (size_t i = 0; i < count; ++i) clips.emplace(table[i].name, std::move(out[i]));
}

// The filled cache; before the game's table is installed it stays empty and unfilled.
Cache& cache() {
    static Cache c;
    std::lock_guard lock(c.m);
    if (!c.filled && !installed().empty()) {
        synthesiseInto(c.clips, installed());
        c.filled = true;
    }
    return c;
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}
void putTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

void installClipRecipes(const ClipRecipe* table, size_t count) {
    static std::mutex m;
    std::lock_guard lock(m);
    if (gTable.load(std::memory_order_relaxed) || !table || count == 0) return;
    gCount.store(count, std::memory_order_relaxed);
    gTable.store(table, std::memory_order_release);
}

std::vector<std::string> synthClipNames() {
    std::vector<std::string> out;
    for (const ClipRecipe& d : installed()) out.emplace_back(d.name);
    return out;
}

const Pcm* synthClip(std::string_view name) {
    if (!findDef(name)) return nullptr;
    Cache& c = cache();
    auto it = c.clips.find(name);
    return it == c.clips.end() ? nullptr : &it->second;
}

double synthClipSeconds(std::string_view name) {
    const ClipRecipe* d = findDef(name);
    return d ? static_cast<double>(synth::samplesFor(d->seconds)) / kSynthSampleRate : 0.0;
}

std::string_view synthClipDescription(std::string_view name) {
    const ClipRecipe* d = findDef(name);
    return d ? d->description : "";
}

void synthesiseAllClips() { cache(); }

Pcm synthesiseClip(std::string_view name) {
    const ClipRecipe* d = findDef(name);
    return d ? d->render(d->seconds) : Pcm{};
}

std::vector<uint8_t> pcmToWav(const Pcm& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
    const uint16_t channels = static_cast<uint16_t>(pcm.channels);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, static_cast<uint32_t>(pcm.sampleRate));
    put32(out, static_cast<uint32_t>(pcm.sampleRate) * channels * 2);  // bytes per second
    put16(out, static_cast<uint16_t>(channels * 2));                   // bytes per frame
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (int16_t s : pcm.samples) put16(out, static_cast<uint16_t>(s));
    return out;
}

bool writeWav(const Pcm& pcm, const std::string& path) {
    std::vector<uint8_t> bytes = pcmToWav(pcm);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace ff
