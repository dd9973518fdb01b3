// Where the world lands on the screen: the main camera's orthographic view, and how a transform's
// rotation and scale become a 2D placement (position, angle, mirroring).
#pragma once

#include "platform/render.h"
#include "platform/types.h"

namespace ff {

class World;

struct SdlView {
    int w = 1280, h = 720;    // target size, pixels
    Vec2 centre;              // camera position, world units
    float ppu = 720 / 14.0f;  // pixels per world unit: h / (2 * orthographicSize)
    float roll = 0;           // camera roll, degrees counter-clockwise
    float cosR = 1, sinR = 0;

    // The main camera of `world` (tag "MainCamera", enabled, active); a default view when there is none.
    static SdlView of(World& world, int w, int h, const Camera** camera = nullptr);
    Vec2 toScreen(Vec2 world) const {
        float dx = world.x - centre.x, dy = world.y - centre.y;
        float rx = cosR * dx + sinR * dy, ry = -sinR * dx + cosR * dy;  // undo the camera's roll
        return {w * 0.5f + rx * ppu, h * 0.5f - ry * ppu};
    }
    Vec2 toWorld(Vec2 px) const;
};

// Whether side-view art (drawn facing +x) shows facing left under this yaw (Euler y, degrees).
// The fighter turns by 0 / 180, where the sign of cos decides. Enemy models turn between -110 (facing
// right) and 110 (facing left), a turn of a model that faces the viewer at 0: within 45 degrees of
// side-on the sign of sin decides, so each turn flips the picture exactly once.
bool facesLeft(float yawDeg);

// A transform flattened for drawing: world position, counter-clockwise angle on the screen plane
// (degrees, world frame), absolute scale and mirroring (a left-facing yaw or a negative x scale).
struct Placement2D {
    Vec2 pos;
    float angle = 0;
    Vec2 scale{1, 1};
    bool mirror = false;
    bool flipY = false;
};
Placement2D placementOf(const Transform& t);

}  // namespace ff
