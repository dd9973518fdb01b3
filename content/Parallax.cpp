#include "content/Parallax.h"

#include <cmath>

#include "content/Build.h"

namespace ff {

void Parallax::lateUpdate() {
    Camera* cam = Camera::main();
    if (!cam) return;
    Vec3 c = cam->transform().position();
    int n = transform().childCount();
    float span = tileWidth * n;
    // Where the strip starts so that it is centred on the camera, wrapped by whole tiles: the wrap moves
    // it by up to half a tile either way, so n tiles of width T cover (n - 1) T / 2 on each side.
    float shift = c.x * factor;
    float start = c.x - (span - tileWidth) * 0.5f;
    float phase = std::fmod(start - shift, tileWidth);
    if (phase < 0) phase += tileWidth;
    float x0 = start - phase;
    for (int i = 0; i < n; ++i)
        transform().child(i)->setPosition(
            {x0 + tileWidth * i, baseY + (c.y - restCameraY) * followY, 0});  // art pivot: bottom left
}

Object& buildParallaxLayer(World& w, const std::string& name, const std::string& sprite, Vec2 tileSize, int count,
                           float factor, float baseY, int sortingOrder) {
    Object& layer = build::object(w, name);
    auto& p = layer.add<Parallax>();
    p.factor = factor;
    p.tileWidth = tileSize.x;
    p.baseY = baseY;
    for (int i = 0; i < count; ++i) {
        // Drawn a little wider than the spacing so neighbouring tiles overlap instead of leaving a seam.
        build::sprite(w, name + "Tile" + std::to_string(i), &layer.transform(), {}, {tileSize.x * 1.01f, tileSize.y},
                      sprite, sortingOrder);
    }
    return layer;
}

}  // namespace ff
