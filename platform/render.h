// Drawing: sprites, character rigs, particle effects, two-point lines, world texts, the orthographic
// camera. These are scene components holding what to draw; the front end draws them after each frame.
// Sprites are named by their art name ("ui/btn_jump", "fighter/0/head"; see data/art/manifest.json).
// Calling context: main thread.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace ff {

struct Sprite {
    std::string name;  // empty = nothing drawn
    bool empty() const { return name.empty(); }
    bool operator==(const Sprite&) const = default;
};

class SpriteRenderer : public Behaviour {
public:
    SpriteRenderer() { setHooks(0); }
    Sprite sprite;
    Color color;           // the material colour, multiplied in
    int sortingOrder = 0;  // higher draws on top
    Vec2 size{1, 1};       // world units at scale 1
    bool flipX = false;
    // Drawn centred on the object whatever the art's own pivot: the picture of a body's box, whose
    // centre is the object's position.
    bool centred = false;
    // A rig socket ("hand") that carries this sprite: when set and the parent object has a RigRenderer,
    // the sprite keeps its place relative to that socket as the animation moves it (and turns with the
    // state's weapon track). Its local position is where it sits in the rest pose.
    std::string socket;
};

// A character drawn as body-part sprites posed by its animator's current state.
class RigRenderer : public Behaviour {
public:
    RigRenderer() { setHooks(0); }
    std::string rig;  // rig name in the art manifest ("fighter", "enemy", "crab", ...)
    int skin = 0;     // which body-part set
    // The picture of each body part, in the rig's part order (a skin from the catalogue); a part past the
    // end or left empty shows the skin's own picture.
    std::vector<Sprite> parts;
    Color color;
    int sortingOrder = 0;
    float height = 2.0f;  // world units from feet to head top
    float flash = 0;      // 0..1: how far every part is drawn toward flat white (a hit flash)
};

// Updated each frame while it emits or has particles alive.
class ParticleSystem : public Behaviour {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    // Scene data.
    std::string sprite;  // art name of one particle
    Color color;
    float duration = 0.5f;  // seconds of emission per play
    int burst = 12;         // particles emitted at play
    float rate = 0;         // further particles per second while emitting
    float lifetime = 0.6f;
    float speed = 3.0f;
    float size = 0.3f;
    float gravity = 0.0f;
    bool loop = false;
    bool playOnAwake = false;
    int sortingOrder = 5;

    void play();
    void stop();
    bool isStopped() const;
    bool isPlaying() const;

    struct Particle {
        Vec2 pos, vel;
        float age = 0, life = 1;
    };
    const std::vector<Particle>& particles() const;

    void awake() override;
    void update() override;

private:
    struct Impl;
    void emit(int n);
    std::unique_ptr<Impl> impl_;
};

class LineRenderer : public Behaviour {
public:
    LineRenderer() { setHooks(0); }
    Vec3 points[2];
    float width = 0.2f;
    Color color;
    int sortingOrder = 10;
    void setPosition(int index, Vec3 p) { points[index & 1] = p; }
};

class TextMesh : public Behaviour {
public:
    TextMesh() { setHooks(0); }
    std::string text;
    float size = 0.5f;  // world units per line
    Color color;
    int sortingOrder = 20;
};

class Camera : public Behaviour {
public:
    Camera() { setHooks(0); }
    float orthographicSize = 7.0f;  // half the view height in world units
    Color background{0.45f, 0.7f, 0.95f, 1};
    static Camera* main();  // the first active camera tagged "MainCamera"
    // World point to screen pixels and back, for a screen of the given size.
    Vec2 worldToScreen(Vec3 p, int screenW, int screenH) const;
    Vec3 screenToWorld(Vec2 px, int screenW, int screenH) const;
};

}  // namespace ff
