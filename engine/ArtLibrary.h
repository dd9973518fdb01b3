// The game's art: data/art/manifest.json names every sprite (file, size in world units, pivot) and every
// character rig (body parts, joints, draw order, reference poses). SVGs are rasterised at the pixel size
// they are drawn at, rounded up to a half-octave step, and cached as textures.
// Calling context: main thread; textures belong to the renderer passed in and die with clearTextures().
#pragma once

#include <map>
#include <memory>
#include <string>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/types.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ff {

struct ArtSprite {
    enum class Space { World, Ui, Backdrop };
    std::string file;       // relative to the art folder
    Space space = Space::World;
    Vec2 size{1, 1};        // world sprites: world units at scale 1 (100 px = 1 unit); others: pixels
    Vec2 pivot{0.5f, 0.5f}; // 0..1 from the bottom-left corner, y up
    bool tileX = false, tileY = false;  // repeats along that axis when drawn larger ("tile": "x" / "xy")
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
    std::string name;       // "upper_arm_front"
    std::string sprite;     // art name
    int parent = -1;        // index into RigLayout::parts, -1 for the root
    Vec2 offset;            // joint position in the parent's frame, world units, y up
    float angle = 0;        // neutral local angle, degrees counter-clockwise
    int z = 0;              // draw order inside the rig, low first
    Color tint;             // multiplied into the rig's colour (back limbs are darker)
    bool skin = true;       // takes the renderer's colour (a rig's "skin_parts"; all parts when unlisted)
    int bone = -1;          // the BodyPart whose pose track moves it, -1 for none
};

struct RigSocket {
    int part = -1;
    Vec2 offset;            // in that part's frame
    bool behind = false;    // things held here draw under the part
};

struct RigLayout {
    std::vector<RigPart> parts;
    std::vector<int> solveOrder;  // parents before children
    std::vector<int> drawOrder;   // by z
    std::map<std::string, RigSocket, std::less<>> sockets;
    // Reference poses: local angles that replace the neutral ones, by part name.
    std::map<std::string, std::map<std::string, float, std::less<>>, std::less<>> poses;
    float naturalHeight = 2;      // feet (y = 0) to the "head_top" socket in the neutral pose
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

    // Reads <artDir>/manifest.json. Broken entries are logged (file, entry, field) and skipped; false
    // only when the file itself cannot be read or parsed.
    bool load(const std::string& artDir, std::string* error);
    const std::string& folder() const { return dir_; }

    const ArtSprite* sprite(std::string_view name) const;
    // The frame of a sequence to show at `seconds` (world time); any other name comes back unchanged.
    std::string_view frameAt(std::string_view name, double seconds) const;
    // Rig "fighter", skin 2 -> the manifest's "fighter/2"; a skin it lacks falls back to skin 0.
    const RigLayout* rig(std::string_view rig, int skin) const;

    // The sprite rasterised for drawing at about pxW x pxH screen pixels. nullptr when the sprite is
    // unknown or its file is unreadable; that is logged once per name and the caller draws a placeholder.
    SDL_Texture* texture(SDL_Renderer* r, std::string_view name, float pxW, float pxH);
    void clearTextures();
    int textureCount() const;
    // Rasterisations done so far (a steady frame makes none); for benchmarks and tests.
    int rasterisations() const { return rasterisations_; }

private:
    struct Entry;
    SDL_Texture* rasterise(SDL_Renderer* r, Entry& e, std::string_view name, int bucket);
    void reportMissing(std::string_view name, const std::string& why);

    std::string dir_;
    std::unordered_map<std::string, std::unique_ptr<Entry>, ArtNameHash, std::equal_to<>> entries_;
    std::unordered_map<std::string, RigLayout, ArtNameHash, std::equal_to<>> rigs_;
    std::unordered_map<std::string, ArtSequence, ArtNameHash, std::equal_to<>> sequences_;
    std::unordered_set<std::string> reported_;
    int rasterisations_ = 0;
};

}  // namespace ff
