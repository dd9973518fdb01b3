// ArtLibrary: making pictures. A picture is made in two halves: its pixels (read back from the disk
// cache, or rasterised by SDL_image, then tinted), which any thread may do, and its texture, which the
// main thread makes. A scene's first frame collects every picture it lacks and makes their pixels on
// several threads at once (makeCollected); later frames make the odd new one on the spot (rasterise).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <limits>
#include <system_error>
#include <thread>

#include "engine/art/ArtLibrary.h"
#include "engine/art/ArtLibraryParts.h"
#include "engine/art/SdlSoftBlit.h"
#include "engine/files/DataFiles.h"

namespace ff {

namespace {

// Tiles are drawn to meet their neighbours, but rasterising leaves their outermost pixels a little
// transparent, which shows as a faint line between two pieces of ground. Nearly opaque edge pixels are
// made opaque.
void solidEdges(SDL_Surface* s) {
    SDL_LockSurface(s);
    auto fix = [s](int x, int y) {
        auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + x;
        if ((*p >> 24) >= 160) *p |= 0xFF000000u;  // ARGB8888
    };
    for (int x = 0; x < s->w; ++x) fix(x, 0), fix(x, s->h - 1);
    for (int y = 0; y < s->h; ++y) fix(0, y), fix(s->w - 1, y);
    SDL_UnlockSurface(s);
}

// Multiplies the colour into every pixel of an ARGB8888 surface (or, flat, sets it) and tells whether all of them are
// opaque. Plain shifts rather than SDL_GetRGBA/SDL_MapRGBA: two calls a pixel were most of its cost.
bool tintAndScan(SDL_Surface* s, uint32_t tint) {
    SDL_LockSurface(s);
    uint32_t alphas = 0xFF000000u;
    const uint32_t tr = (tint >> 16) & 255, tg = (tint >> 8) & 255, tb = tint & 255;
    const bool white = tint == 0xFFFFFF, flat = (tint & ArtLibrary::kFlatTint) != 0;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        if (flat) {
            for (int x = 0; x < s->w; ++x) alphas &= row[x], row[x] = (row[x] & 0xFF000000u) | (tint & 0xFFFFFFu);
            continue;
        }
        if (white) {
            for (int x = 0; x < s->w; ++x) alphas &= row[x];
            continue;
        }
        for (int x = 0; x < s->w; ++x) {
            const uint32_t p = row[x];
            alphas &= p;
            row[x] = (p & 0xFF000000u) | ((((p >> 16) & 255) * tr / 255) << 16) | ((((p >> 8) & 255) * tg / 255) << 8) |
                     ((p & 255) * tb / 255);
        }
    }
    SDL_UnlockSurface(s);
    return (alphas >> 24) == 255;
}

// A picture of ours is at most some tens of KB; a file past this would only stall the rasteriser.
constexpr size_t kMaxPictureBytes = 2u << 20;
// Pictures made on the calling thread when fewer are missing: a thread costs more than a tiny icon.
constexpr size_t kMinForThreads = 3;
constexpr unsigned kMaxThreads = 8;

}  // namespace

struct ArtLibrary::Made {
    SDL_Surface* surface = nullptr;  // ARGB8888, tinted; nullptr when the file could not be decoded
    bool opaque = false;
    std::shared_ptr<SoftImage> soft;
    std::string error;
};

bool ArtLibrary::readSource(Entry& e, std::string_view name) {
    if (!e.loaded) {
        e.loaded = true;
        std::string reason;
        if (!files::readUnder(dir_, e.info.file, e.bytes, &reason, kMaxPictureBytes)) {
            e.failed = true;
            reportMissing(name, e.fromManifest ? "has no readable file " + e.info.file + " (" + reason + ")"
                                               : "is not in the art manifest");
            return false;
        }
        // SDL reads pictures from memory through an int length, and makes no reader for an empty one.
        if (e.bytes.empty() || e.bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
            e.failed = true;
            const char* why = e.bytes.empty() ? "an empty file" : "a file over 2 GB";
            e.bytes.clear();
            reportMissing(name, "could not be decoded from " + e.info.file + " (" + why + ")");
            return false;
        }
    }
    if (cache_.enabled() && e.cacheKey == 0) e.cacheKey = SdlRasterCache::sourceKey(e.bytes);
    return !e.failed;
}

ArtLibrary::Made ArtLibrary::make(const Entry& e, int w, int h, uint32_t tint, bool turnable) {
    Made m;
    bool svg = e.info.file.size() > 4 && e.info.file.compare(e.info.file.size() - 4, 4, ".svg") == 0;
    // Only SVGs go through the disk cache: decoding a PNG costs about what reading raw pixels does.
    SDL_Surface* surface = svg ? cache_.load(e.cacheKey, w, h) : nullptr;
    if (!surface) {
        SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
        SDL_Surface* loaded = !rw ? nullptr : svg ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
        if (rw) SDL_RWclose(rw);
        surface = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (surface && svg) cache_.store(e.cacheKey, w, h, surface);
    }
    if (!surface) {
        m.error = SDL_GetError();  // SDL keeps its error per thread
        return m;
    }
    if (e.info.tileX || e.info.tileY) solidEdges(surface);
    m.opaque = tintAndScan(surface, tint);
    if (keepSoft_ && turnable) m.soft = std::make_shared<SoftImage>(SoftImage::from(surface));
    m.surface = surface;
    return m;
}

ArtLibrary::Picture ArtLibrary::install(SDL_Renderer* r, Entry& e, std::string_view name, int w, int h, uint32_t tint,
                                        Made& m) {
    if (!m.surface) {
        e.failed = true;
        reportMissing(name, "could not be decoded from " + e.info.file + " (" + m.error + ")");
        return {};
    }
    Picture pic;
    pic.opaque = m.opaque;
    pic.w = m.surface->w;
    pic.h = m.surface->h;
    pic.tex = SDL_CreateTextureFromSurface(r, m.surface);
    SDL_FreeSurface(m.surface);
    m.surface = nullptr;
    if (!pic.tex) {
        reportMissing(name, std::string("could not become a texture (") + SDL_GetError() + ")");
        return {};  // not marked failed: the renderer may recover (e.g. after a device reset)
    }
    pic.soft = m.soft.get();
    SDL_SetTextureBlendMode(pic.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(pic.tex, SDL_ScaleModeLinear);
    ++rasterisations_;
    Slot& slot = e.pictures[std::make_tuple(w, h, tint)];
    if (slot.pic.tex) SDL_DestroyTexture(slot.pic.tex);  // made again, now with its pixels for turning
    slot = {pic, frame_, std::move(m.soft)};
    return pic;
}

ArtLibrary::Picture ArtLibrary::rasterise(SDL_Renderer* r, Entry& e, std::string_view name, int w, int h, uint32_t tint,
                                          bool turnable) {
    if (!readSource(e, name)) return {};
    Made m = make(e, w, h, tint, turnable);
    Picture pic = install(r, e, name, w, h, tint, m);
    if (pic) --budget_;
    return pic;
}

void ArtLibrary::want(Entry& e, std::string_view name, int w, int h, uint32_t tint, bool turnable) {
    for (Request& q : requests_)
        if (q.entry == &e && q.w == w && q.h == h && q.tint == tint) {
            q.turnable = q.turnable || turnable;
            return;
        }
    requests_.push_back({&e, std::string(name), w, h, tint, turnable});
}

void ArtLibrary::beginCollect() {
    requests_.clear();
    collecting_ = true;
}

int ArtLibrary::makeCollected(SDL_Renderer* r) {
    collecting_ = false;
    std::vector<Request> todo;
    todo.swap(requests_);
    // Sources are read here, so a missing file is reported once and on this thread.
    std::erase_if(todo, [this](Request& q) { return !readSource(*q.entry, q.name); });
    std::vector<Made> made(todo.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < todo.size();)
            made[i] = make(*todo[i].entry, todo[i].w, todo[i].h, todo[i].tint, todo[i].turnable);
    };
    std::vector<std::thread> helpers;
    // The pixel formats every surface here shares (ours, and SDL_image's for SVGs), held for the
    // duration: SDL guards its list of formats with a spinlock, and holding them keeps the workers from
    // making and freeing them over and over between them.
    SDL_PixelFormat* held[] = {SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888), SDL_AllocFormat(SDL_PIXELFORMAT_ABGR8888)};
    if (todo.size() >= kMinForThreads) {
        unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
        n = std::min<unsigned>(n, static_cast<unsigned>(todo.size()));
        try {
            for (unsigned i = 1; i < n; ++i)
                helpers.emplace_back([&work] {
                    work();
                    // SDL keeps a thread's error text in memory of its own, freed only for its own threads.
                    SDL_TLSCleanup();
                });
        } catch (const std::system_error&) {  // no threads to be had: this one does them all
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
    for (SDL_PixelFormat* f : held)
        if (f) SDL_FreeFormat(f);
    int count = 0;
    for (size_t i = 0; i < todo.size(); ++i)
        if (install(r, *todo[i].entry, todo[i].name, todo[i].w, todo[i].h, todo[i].tint, made[i])) ++count;
    return count;
}

}  // namespace ff
