// Draws the world through the main camera: sprites, character rigs, particles, two-point lines and world
// texts, ordered by sorting order, then farther z first, then creation order. Bodies moved by physics
// (and what they carry) are drawn where they are between two physics steps (PoseInterpolation.h).
//
// A sprite that rides a rig socket (SpriteRenderer::socket, on a child of the rig's object) follows the
// socket's part as the animation moves it, turned by its art's grip angle as well; it keeps its art's
// proportions, fitted into its size, so one renderer can show a gun or a sword. Things held in a
// socket marked "behind" (the fighter's hand) are drawn inside the rig, just under that part: the fist
// closes over the grip.
// Calling context: main thread, once per drawn frame, after World::step.
#pragma once

#include <SDL_rect.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/art/ArtLibrary.h"
#include "engine/art/SdlRigPoser.h"
#include "engine/frontend/SdlTextCache.h"
#include "engine/frontend/SdlView.h"
#include "platform/render.h"

struct SDL_Renderer;
struct SDL_Surface;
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
    // A software frame: turned and scaled pictures are drawn into it directly (see SdlSoftBlit.h).
    // nullptr (the default) leaves everything to the renderer, as a GPU wants.
    void setSoftFrame(SDL_Surface* frame) { soft_ = frame; }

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
    // Where a quad lands on the screen (its top-left corner, size and rotation centre, pixels); false
    // when it is off screen.
    struct Placed {
        SDL_FRect dst;
        SDL_FPoint centre;
    };
    bool place(const Quad& q, Placed& out);
    // Draws a picture on a placed quad; a missing picture draws a placeholder when `placeholder` is set.
    void blit(const ArtLibrary::Picture& pic, const Quad& q, const Placed& at, bool placeholder);
    // Asks the library for the picture of a quad at its on-screen size (tint baked in) and draws it.
    void drawQuad(std::string_view sprite, const Quad& q, Color bakedTint, bool flat = false);
    void drawTiled(const ArtSprite& info, const Quad& q, std::string_view name, Vec2 scale);
    bool riddenPlacement(const SpriteRenderer& s, Placement2D& out);
    // Whether a socket sprite is drawn inside its rig (under the socket's part); sets the part index.
    bool heldUnder(const SpriteRenderer& s, int& part);
    ArtLibrary::Picture disc(Color tint);

    SDL_Renderer* r_ = nullptr;
    ArtLibrary* art_ = nullptr;
    SdlTextCache* text_ = nullptr;
    SdlView view_;
    SDL_Surface* soft_ = nullptr;
    double time_ = 0;  // world seconds, for flip-book sprites
    std::vector<Item> items_;
    std::vector<PosedPart> posed_, rest_;
    std::vector<PosedPart> riderPosed_, riderRest_;  // riddenPlacement's own: it runs inside drawRig's loop
    // This frame's held sprites, by the rig that draws them, with the part they go under, in draw order.
    std::unordered_map<const RigRenderer*, std::vector<std::pair<int, const SpriteRenderer*>>> held_;
    std::map<uint32_t, ArtLibrary::Picture> discs_;
    std::unordered_set<std::string> reportedRigs_;
    // This frame's drawing shifts of bodies between physics steps (see PoseInterpolation.h).
    std::unordered_map<const Transform*, Vec2> shifts_;
    Stats stats_;
};

}  // namespace ff
