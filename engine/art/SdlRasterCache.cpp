#include "engine/art/SdlRasterCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace ff {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'F', 'F', 'R', 'A', 'S', 'T', '1', '\n'};
constexpr int kMaxRasterSide = 4096;  // as ArtLibrary

struct Header {
    char magic[8];
    uint32_t askedW, askedH;  // the size asked of the rasteriser
    uint32_t w, h;            // the size it made
    uint64_t checksum;        // of the pixels
};
static_assert(sizeof(Header) == 32);

// A quick 64-bit mix of the pixels, eight bytes at a time: it is there to catch a damaged file, not an
// attacker, and must stay well under a millisecond for a full-screen picture.
uint64_t checksum(const uint8_t* p, size_t n) {
    uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t v;
        std::memcpy(&v, p + i, 8);
        h = (h ^ v) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
    }
    for (; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
    return h;
}

}  // namespace

uint64_t SdlRasterCache::sourceKey(std::string_view bytes) {
    // FNV-1a over the file, then the rasteriser's version: another SDL_image may draw differently.
    uint64_t h = 0xCBF29CE484222325ull;
    auto mix = [&h](uint8_t b) { h = (h ^ b) * 0x100000001B3ull; };
    for (char c : bytes) mix(static_cast<uint8_t>(c));
    const SDL_version* v = IMG_Linked_Version();
    for (uint8_t b : {v->major, v->minor, v->patch, uint8_t{1} /* our file layout */}) mix(b);
    return h;
}

void SdlRasterCache::setFolder(const std::string& dir) {
    dir_.clear();
    if (dir.empty()) return;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir, ec)) return;  // no cache rather than no pictures
    dir_ = dir;
    prune();
}

std::string SdlRasterCache::path(uint64_t key, int w, int h) const {
    char name[64];
    std::snprintf(name, sizeof name, "/%016llx-%dx%d.px", static_cast<unsigned long long>(key), w, h);
    return dir_ + name;
}

SDL_Surface* SdlRasterCache::load(uint64_t key, int w, int h) {
    if (dir_.empty()) return nullptr;
    const std::string p = path(key, w, h);
    FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) {
        ++misses_;
        return nullptr;
    }
    Header hd{};
    SDL_Surface* s = nullptr;
    bool ok = std::fread(&hd, sizeof hd, 1, f) == 1 && std::memcmp(hd.magic, kMagic, 8) == 0 &&
              hd.askedW == static_cast<uint32_t>(w) && hd.askedH == static_cast<uint32_t>(h) && hd.w >= 1 &&
              hd.h >= 1 && hd.w <= kMaxRasterSide && hd.h <= kMaxRasterSide;
    if (ok)
        s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(hd.w), static_cast<int>(hd.h), 32,
                                           SDL_PIXELFORMAT_ARGB8888);
    if (s) {
        const size_t row = static_cast<size_t>(hd.w) * 4;
        auto* px = static_cast<uint8_t*>(s->pixels);
        if (static_cast<size_t>(s->pitch) == row)  // one read: stdio then reads straight into the pixels
            ok = std::fread(px, row * s->h, 1, f) == 1;
        else
            for (int y = 0; ok && y < s->h; ++y)
                ok = std::fread(px + static_cast<size_t>(y) * s->pitch, row, 1, f) == 1;
        ok = ok && std::fgetc(f) == EOF;  // nothing after the pixels either
        if (ok) {
            uint64_t sum = 0;
            if (static_cast<size_t>(s->pitch) == row) {
                sum = checksum(px, row * s->h);
            } else {
                std::vector<uint8_t> packed(row * s->h);
                for (int y = 0; y < s->h; ++y)
                    std::memcpy(packed.data() + y * row, px + static_cast<size_t>(y) * s->pitch, row);
                sum = checksum(packed.data(), packed.size());
            }
            ok = sum == hd.checksum;
        }
    }
    std::fclose(f);
    if (!ok) {
        if (s) SDL_FreeSurface(s);
        std::error_code ec;
        fs::remove(p, ec);  // damaged: rasterised and written again by the caller
        ++misses_;
        return nullptr;
    }
    // Touched on use, so pruning removes what has not been drawn for the longest time.
    std::error_code ec;
    fs::last_write_time(p, fs::file_time_type::clock::now(), ec);
    ++hits_;
    return s;
}

void SdlRasterCache::store(uint64_t key, int w, int h, SDL_Surface* argb) {
    if (dir_.empty() || !argb || argb->format->format != SDL_PIXELFORMAT_ARGB8888) return;
    const size_t row = static_cast<size_t>(argb->w) * 4;
    std::vector<uint8_t> packed(row * argb->h);
    for (int y = 0; y < argb->h; ++y)
        std::memcpy(packed.data() + y * row,
                    static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch, row);
    Header hd{};
    std::memcpy(hd.magic, kMagic, 8);
    hd.askedW = static_cast<uint32_t>(w);
    hd.askedH = static_cast<uint32_t>(h);
    hd.w = static_cast<uint32_t>(argb->w);
    hd.h = static_cast<uint32_t>(argb->h);
    hd.checksum = checksum(packed.data(), packed.size());
    const std::string p = path(key, w, h);
    const std::string tmp = p + ".tmp" + std::to_string(::getpid());
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return;  // a read-only disk: the cache just stays cold
    bool ok =
        std::fwrite(&hd, sizeof hd, 1, f) == 1 && std::fwrite(packed.data(), 1, packed.size(), f) == packed.size();
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) fs::rename(tmp, p, ec);
    if (!ok || ec) fs::remove(tmp, ec);
}

void SdlRasterCache::prune() {
    struct File {
        fs::file_time_type when;
        uint64_t bytes;
        fs::path path;
    };
    std::vector<File> files;
    uint64_t total = 0;
    std::error_code ec;
    for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (!it->is_regular_file(e2)) continue;
        File f{it->last_write_time(e2), it->file_size(e2), it->path()};
        if (e2) continue;
        total += f.bytes;
        files.push_back(std::move(f));
    }
    if (total <= kMaxBytes) return;
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) { return a.when < b.when; });
    for (const File& f : files) {
        if (total <= kMaxBytes / 2) break;
        if (fs::remove(f.path, ec)) total -= f.bytes;
    }
}

}  // namespace ff
