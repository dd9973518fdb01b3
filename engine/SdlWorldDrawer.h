// Draws the world through the main camera: sprites, character rigs, particles, two-point lines and world
// texts, ordered by sorting order, then farther z first, then creation order.
// Calling context: main thread, once per drawn frame, after World::step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/ArtLibrary.h"
#include "engine/SdlRigPoser.h"
#include "engine/SdlTextCache.h"
#include "engine/SdlView.h"
#include "platform/render.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace ff {

class SdlWorldDrawer {
public:
    SdlWorldDrawer() = default;
    ~SdlWorldDrawer();
    SdlWorldDrawer(const SdlWorldDrawer&) = delete;
    SdlWorldDrawer& operator=(const SdlWorldDrawer&) = delete;

    void draw(SDL_Renderer* r, World& world, const SdlView& view, ArtLibrary& art, SdlTextCache& text);
    // Textures the drawer made itself (the particle disc) belong to one renderer.
    void releaseTextures();

    struct Stats {
        int items = 0;   // drawables found
        int quads = 0;   // textured or filled quads sent to the renderer
        int culled = 0;  // skipped as off screen
    };
    const Stats& stats() const { return stats_; }

private:
    enum class Kind : uint8_t { Sprite, Rig, Particles, Line, Text };
    struct Item {
        int order;
        float z;
        uint32_t seq;
        Kind kind;
        Behaviour* b;
    };
    struct Quad {
        Vec2 pivotWorld;
        Vec2 sizeWorld;
        Vec2 pivot{0.5f, 0.5f};  // 0..1 from the bottom-left
        float angle = 0;         // world degrees counter-clockwise
        bool mirror = false, flipY = false;
        Color color;
    };

    void drawSprite(const SpriteRenderer& s);
    void drawRig(const RigRenderer& rr);
    void drawParticles(const ParticleSystem& ps);
    void drawLine(const LineRenderer& l);
    void drawText(const TextMesh& t);
    // Places a textured quad (or a placeholder when tex is null and `placeholder` is set). cropX/cropY
    // keep that fraction of the texture from its left and bottom edges (the last tile of a row).
    void blit(SDL_Texture* tex, const Quad& q, bool placeholder, float cropX = 1, float cropY = 1);
    void drawTiled(const ArtSprite& info, const Quad& q, std::string_view name, Vec2 scale);
    bool riddenPlacement(const SpriteRenderer& s, Placement2D& out);
    SDL_Texture* disc();

    SDL_Renderer* r_ = nullptr;
    ArtLibrary* art_ = nullptr;
    SdlTextCache* text_ = nullptr;
    SdlView view_;
    double time_ = 0;  // world seconds, for flip-book sprites
    std::vector<Item> items_;
    std::vector<PosedPart> posed_, rest_;
    SDL_Texture* disc_ = nullptr;
    std::unordered_set<std::string> reportedRigs_;
    Stats stats_;
};

}  // namespace ff
