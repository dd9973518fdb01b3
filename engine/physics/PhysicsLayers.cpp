// The 32 named layers and their collision matrix. Process-wide, like the game's project settings:
// content defines its layer names once at start-up and every World shares them.
#include <array>
#include <cstdint>
#include <string>

#include "engine/physics/PhysicsSystem.h"
#include "platform/log.h"
#include "platform/physics2d.h"

namespace ff::layers {

namespace {
constexpr int kLayerCount = 32;

struct Table {
    std::array<std::string, kLayerCount> names{"Default"};
    // Layer 0 is named from the start; an empty name marks a slot that is still free.
    std::array<uint32_t, kLayerCount> collidesWith;  // row per layer, bit per other layer
    uint64_t generation = 0;
    // All bits set: each pair of layers collides until setCollision turns it off.
    Table() { collidesWith.fill(0xFFFFFFFFu); }
};

// Built on first use, so a static initialiser in another source file can already call in here.
Table& table() {
    static Table t;
    return t;
}

bool valid(int layer) { return layer >= 0 && layer < kLayerCount; }
}  // namespace

int nameToLayer(std::string_view name) {
    // Free slots hold empty names, so without this check an empty name would match the first free
    // layer.
    if (name.empty()) return -1;
    const Table& t = table();
    for (int i = 0; i < kLayerCount; ++i)
        if (t.names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string layerToName(int layer) { return valid(layer) ? table().names[static_cast<size_t>(layer)] : std::string(); }

int define(std::string_view name) {
    // Defining a name again returns its existing index and takes no second slot.
    if (int found = nameToLayer(name); found >= 0) return found;
    if (name.empty()) {
        log::message("Layer not defined: a layer needs a name");
        return -1;
    }
    Table& t = table();
    for (int i = 1; i < kLayerCount; ++i)
        if (t.names[static_cast<size_t>(i)].empty()) {
            t.names[static_cast<size_t>(i)] = std::string(name);
            return i;
        }
    log::message("Layer '" + std::string(name) + "' not defined: all 32 layers are taken");
    return -1;
}

uint32_t mask(std::initializer_list<std::string_view> names) {
    uint32_t m = 0;
    // Unknown names add no bit. With "Default" at 0 and another name at 3, the mask is 1 | 8 = 9.
    for (std::string_view n : names)
        if (int l = nameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

void setCollision(int a, int b, bool collide) {
    if (!valid(a) || !valid(b)) return;
    Table& t = table();
    uint32_t& ra = t.collidesWith[static_cast<size_t>(a)];
    uint32_t& rb = t.collidesWith[static_cast<size_t>(b)];
    // Both rows change together, which lets collides read just one. setCollision(1, 3, false)
    // clears bit 3 (0x8) in row 1 and bit 1 (0x2) in row 3.
    ra = collide ? ra | (1u << b) : ra & ~(1u << b);
    rb = collide ? rb | (1u << a) : rb & ~(1u << a);
    ++t.generation;  // live fixtures are re-filtered before the next step
}

bool collides(int a, int b) {
    // An out-of-range layer collides with everything; the check also keeps the index and the shift
    // within 0 to 31.
    if (!valid(a) || !valid(b)) return true;
    return (table().collidesWith[static_cast<size_t>(a)] >> b) & 1u;
}

uint64_t generation() { return table().generation; }

}  // namespace ff::layers
