// The game's art: data/art/manifest.json names every sprite (file, size in world units, pivot) and every
// character rig (body parts, joints, draw order, reference poses). SVGs are rasterised at the pixel size
// they are drawn at, rounded up to a half-octave step, and cached as textures.
// Calling context: main thread; textures belong to the renderer passed in and die with clearTextures().
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/art/SdlRasterCache.h"
#include "platform/types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ff {

struct SoftImage;

struct ArtSprite {
    enum class Space { World, Ui, Backdrop };
    std::string file;  // relative to the art folder
    Space space = Space::World;
    Vec2 size{1, 1};                    // world sprites: world units at scale 1 (100 px = 1 unit); others: pixels
    Vec2 pivot{0.5f, 0.5f};             // 0..1 from the bottom-left corner, y up
    bool tileX = false, tileY = false;  // repeats along that axis when drawn larger ("tile": "x" / "xy")
    float gripAngle = 0;                // weapons: degrees added to the holding forearm's angle ("grip_angle")
    // Nine-slice borders in source pixels (left, top, right, bottom): they keep their size when an
    // interface image is stretched. All zero = stretched whole.
    float slice[4] = {0, 0, 0, 0};
    bool sliced() const { return slice[0] > 0 || slice[1] > 0 || slice[2] > 0 || slice[3] > 0; }
};

// A flip-book: frames shown at fps, named like a sprite ("world/coin_spin").
struct ArtSequence {
    std::vector<std::string> frames;
    float fps = 10;
    bool loop = true;
};

struct RigPart {
    std::string name;    // "upper_arm_front"
    std::string sprite;  // art name
    int parent = -1;     // index into RigLayout::parts, -1 for the root
    Vec2 offset;         // joint position in the parent's frame, world units, y up
    float angle = 0;     // neutral local angle, degrees counter-clockwise
    int z = 0;           // draw order inside the rig, low first
    Color tint;          // multiplied into the rig's colour (back limbs are darker)
    bool skin = true;    // takes the renderer's colour (a rig's "skin_parts"; all parts when unlisted)
    int bone = -1;       // the BodyPart whose pose track moves it, -1 for none
};

struct RigSocket {
    int part = -1;
    Vec2 offset;          // in that part's frame
    bool behind = false;  // things held here draw under the part
};

struct RigLayout {
    std::vector<RigPart> parts;
    std::vector<int> solveOrder;  // parents before children
    std::vector<int> drawOrder;   // by z
    std::map<std::string, RigSocket, std::less<>> sockets;
    // Reference poses: local angles that replace the neutral ones, by part name.
    std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>> poses;
    float naturalHeight = 2;  // feet (y = 0) to the "head_top" socket in the neutral pose
    int partIndex(std::string_view name) const;
};

// Lets the maps below be searched with a string_view without building a string.
struct ArtNameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class ArtLibrary {
public:
    ArtLibrary();
    ~ArtLibrary();
    ArtLibrary(const ArtLibrary&) = delete;
    ArtLibrary& operator=(const ArtLibrary&) = delete;

    // Reads <artDir>/manifest.json (artDir relative to the data root, or absolute); each sprite's file
    // is read from artDir by its plain relative path. Broken entries are logged (file, entry, field) and skipped; false
    // only when the file itself cannot be read or parsed.
    bool load(const std::string& artDir, std::string* error);
    const std::string& folder() const { return dir_; }

    const ArtSprite* sprite(std::string_view name) const;
    // The frame of a sequence to show at `seconds` (world time); any other name comes back unchanged.
    std::string_view frameAt(std::string_view name, double seconds) const;
    // Rig "fighter", skin 2 -> the manifest's "fighter/2"; a skin it lacks falls back to skin 0.
    const RigLayout* rig(std::string_view rig, int skin) const;

    // A picture ready to draw: the texture, its pixel size, and whether every pixel is opaque (then it
    // may be copied without blending when drawn at full alpha, several times faster in software).
    struct Picture {
        SDL_Texture* tex = nullptr;
        int w = 0, h = 0;
        bool opaque = false;
        const SoftImage* soft = nullptr;  // its pixels for softBlit, when kept (software frames)
        explicit operator bool() const { return tex != nullptr; }
    };
    // The sprite rasterised at pxW x pxH pixels (rounded), with `tint`'s colour multiplied into its pixels
    // (alpha is left to the caller). Drawn at that size it is copied one to one, the fast path of the
    // software renderer. A few new sizes are made per frame; past that, the nearest size already made is
    // returned and scaled, so a zoom does not stall a frame. Empty when the sprite is unknown or its file
    // unreadable, logged once per name; the caller then draws a placeholder. `turnable`: the caller may
    // turn or scale it, so software frames get its pixels too (Picture::soft); others are copied as
    // they are and need only the texture.
    // `flat`: every pixel takes the tint's colour, keeping its alpha (a silhouette, for a hit flash).
    Picture picture(SDL_Renderer* r, std::string_view name, float pxW, float pxH, Color tint = {},
                    bool turnable = false, bool flat = false);
    // Marks a packed tint as flat (see picture()).
    static constexpr uint32_t kFlatTint = 1u << 24;
    // A sprite repeated along its tile axes to fill pxW x pxH pixels, tiles of tileW x tileH pixels
    // anchored at the bottom-left, composed once into one texture.
    Picture tiled(SDL_Renderer* r, std::string_view name, float pxW, float pxH, float tileW, float tileH);
    // Keeps rasterised SVGs in `dir` across runs (see SdlRasterCache.h); "" (the default) keeps none.
    void setCacheFolder(const std::string& dir) { cache_.setFolder(dir); }
    const SdlRasterCache& cache() const { return cache_; }
    // Software frames turn and scale pictures themselves and need their pixels as well as the texture.
    void keepSoftPixels(bool on) { keepSoft_ = on; }
    // Once per drawn frame: renews the per-frame budget of new sizes and frees pictures unused for a while.
    void beginFrame();
    // A scene's first frame is drawn twice. While collecting (the first time), picture() and tiled() only
    // note the pictures they lack and return empty ones; makeCollected() then makes all of them, their
    // pixels on several threads at once, and returns how many it made. The second drawing has them all.
    void beginCollect();
    bool collecting() const { return collecting_; }
    int makeCollected(SDL_Renderer* r);
    void clearTextures();
    int textureCount() const;
    // Pictures made so far, from the source or from the disk cache (a steady frame makes none); for
    // benchmarks and tests.
    int rasterisations() const { return rasterisations_; }

private:
    struct Entry;
    struct Slot;
    struct Made;
    struct Request {
        Entry* entry;
        std::string name;
        int w, h;
        uint32_t tint;
        bool turnable;
    };
    Entry* entry(std::string_view name);
    // Making a picture (ArtLibraryRaster.cpp): the source read once (main thread), its pixels made (any
    // thread: reads only the entry, the cache is safe for distinct pictures), its texture (main thread).
    bool readSource(Entry& e, std::string_view name);
    Made make(const Entry& e, int w, int h, uint32_t tint, bool turnable);
    Picture install(SDL_Renderer* r, Entry& e, std::string_view name, int w, int h, uint32_t tint, Made& m);
    Picture rasterise(SDL_Renderer* r, Entry& e, std::string_view name, int w, int h, uint32_t tint, bool turnable);
    void want(Entry& e, std::string_view name, int w, int h, uint32_t tint, bool turnable);
    void reportMissing(std::string_view name, const std::string& why);

    std::string dir_;
    std::unordered_map<std::string, std::unique_ptr<Entry>, ArtNameHash, std::equal_to<>> entries_;
    std::unordered_map<std::string, RigLayout, ArtNameHash, std::equal_to<>> rigs_;
    std::unordered_map<std::string, ArtSequence, ArtNameHash, std::equal_to<>> sequences_;
    std::unordered_set<std::string> reported_;
    SdlRasterCache cache_;
    int rasterisations_ = 0;
    int budget_ = 0;  // new rasterisations still allowed this frame
    unsigned frame_ = 0;
    bool keepSoft_ = false;
    bool collecting_ = false;
    std::vector<Request> requests_;
};

}  // namespace ff
