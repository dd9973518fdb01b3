/*
 * Derives the screen view from the main camera and reduces 3D transforms to 2D placements.
 * SdlView::of() fixes centre, scale and roll once, and toWorld() relies on those values to turn
 * pixels back into world positions.
 */
#include "engine/frontend/SdlView.h"

#include <cmath>

#include "platform/scene.h"

namespace ff {

SdlView SdlView::of(World& world, int w, int h, const Camera** camera) {
    SdlView v;
    v.w = w;
    v.h = h;
    const Camera* cam = nullptr;
    for (Object* o : world.findAllWithTag("MainCamera")) {
        if (!o->activeInHierarchy() || o->isDestroying()) continue;
        if (auto* c = o->get<Camera>(); c && c->enabled()) {
            cam = c;
            break;
        }
    }
    if (camera) *camera = cam;
    float size = 7.0f;
    if (cam) {
        Vec3 p = cam->transform().position();
        v.centre = p.xy();
        size = cam->orthographicSize;
        v.roll = cam->transform().eulerAngles().z;
    }
    // The floor on size avoids a division by zero. Without a camera, size 7 shows 14 world units
    // over the height.
    v.ppu = h / (2.0f * (size > 0.01f ? size : 0.01f));
    v.cosR = std::cos(v.roll * kDegToRad);
    v.sinR = std::sin(v.roll * kDegToRad);
    return v;
}

Vec2 SdlView::toWorld(Vec2 px) const {
    // Reverses toScreen(): pixels to camera units first, then the roll is applied again.
    float rx = (px.x - w * 0.5f) / ppu, ry = (h * 0.5f - px.y) / ppu;
    return {centre.x + cosR * rx - sinR * ry, centre.y + sinR * rx + cosR * ry};
}

bool facesLeft(float yawDeg) {
    float c = std::cos(yawDeg * kDegToRad), s = std::sin(yawDeg * kDegToRad);
    if (std::fabs(c) >= 0.70710678f) return c < 0;
    return s > 0;
}

Placement2D placementOf(const Transform& t) {
    Placement2D p;
    p.pos = t.position().xy();
    Vec3 e = t.eulerAngles();
    Vec3 s = t.lossyScale();
    bool yawMirror = facesLeft(e.y);
    // Mirroring by the turn happens after the roll, so the roll reads backwards; a negative scale
    // mirrors before it.
    p.angle = yawMirror ? -e.z : e.z;
    // Two mirrorings cancel out: a left-facing yaw with a negative x scale is drawn unmirrored.
    p.mirror = yawMirror != (s.x < 0);
    p.flipY = s.y < 0;
    p.scale = {std::fabs(s.x), std::fabs(s.y)};
    return p;
}

}  // namespace ff
