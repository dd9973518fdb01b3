// Rasterised pictures kept on disk between runs, so a start draws its first frame from raw pixels
// instead of rasterising every SVG again (rasterising was a third of the time to the first frame).
// Each file holds one picture: a small header (magic, size, a checksum of the pixels) and ARGB8888
// pixels. It is keyed by the source file's bytes, the rasteriser's version and the asked size, so an
// edited SVG or a new SDL_image simply misses. A cache, never shipped: a file that is short, damaged
// or of another size is deleted and the picture rasterised and stored again.
// Calling context: setFolder on the main thread; load and store from any threads at once, each thread
// for its own pictures.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

struct SDL_Surface;

namespace ff {

class SdlRasterCache {
public:
    // The folder to keep pictures in (made if missing); "" turns the cache off. When the folder holds
    // more than kMaxBytes, the files stored longest ago are deleted down to half of it.
    void setFolder(const std::string& dir);
    bool enabled() const { return !dir_.empty(); }
    const std::string& folder() const { return dir_; }

    // A key for a source file's bytes (with the rasteriser's version in it).
    static uint64_t sourceKey(std::string_view bytes);
    // The picture stored for (key, asked size), as a new ARGB8888 surface the caller frees, or nullptr
    // when there is none or it was damaged (then it is removed).
    SDL_Surface* load(uint64_t key, int w, int h);
    // Stores an ARGB8888 surface rasterised for (key, asked size). Written to a temporary file and
    // renamed, so a run stopped half-way never leaves half a picture under the real name.
    void store(uint64_t key, int w, int h, SDL_Surface* argb);

    int hits() const { return hits_.load(); }
    int misses() const { return misses_.load(); }

    static constexpr uint64_t kMaxBytes = 96ull << 20;

private:
    std::string path(uint64_t key, int w, int h) const;
    void prune();

    std::string dir_;
    std::atomic<int> hits_{0}, misses_{0};
};

}  // namespace ff
