// A background layer that scrolls slower than the world: its tiles follow the main camera at
// `factor` of its motion (0 = painted on the sky, 1 = moves with the world) and wrap so the strip
// never runs out.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class Parallax : public Behaviour {
public:
    Parallax() { setHooks(kLateUpdate); }
    float factor = 0.5f;
    float tileWidth = 10;   // world units; children are the tiles, laid side by side
    float baseY = 0;        // world y of the layer's bottom when the camera is at restCameraY
    float restCameraY = 0;  // the camera's height where the layer hangs at baseY (a level: at rest at its start)
    float followY = 0.2f;   // share of the camera's vertical motion away from there that the layer follows

    void lateUpdate() override;
};

// Builds a layer of `count` tiles of one sprite; returns the layer object.
Object& buildParallaxLayer(World& w, const std::string& name, const std::string& sprite, Vec2 tileSize, int count,
                           float factor, float baseY, int sortingOrder);

}  // namespace ff
