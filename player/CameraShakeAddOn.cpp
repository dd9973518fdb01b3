#include "player/CameraShakeAddOn.h"

#include <cmath>

namespace ff {

namespace {

Vec3 randomInsideUnitSphere(World& w) {
    for (;;) {
        Vec3 p{w.randomRange(-1.0f, 1.0f), w.randomRange(-1.0f, 1.0f), w.randomRange(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
    }
}

// The perturbed quaternion is brought back to unit length: the transform's rotation maths needs it.
Quat normalised(Quat q) {
    float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (n <= 0) return Quat::identity();
    return {q.w / n, q.x / n, q.y / n, q.z / n};
}

}  // namespace

void CameraShakeAddOn::Shake() {
    MainCamera_OriginalPosition = transform().position();
    MainCamera_OriginalRotation = transform().rotation();
    MainCamera_ShakeStrength = Intensity;
}

void CameraShakeAddOn::lateUpdate() {
    if (ShakeCamera) {
        Shake();
        ShakeCamera = false;
    }
    float s = MainCamera_ShakeStrength;
    if (s <= 0) return;
    World& w = world();
    transform().setPosition(MainCamera_OriginalPosition + randomInsideUnitSphere(w) * s);
    Quat q = MainCamera_OriginalRotation;
    // Drawn in this order (x, y, z, w) so that a seeded run shakes the same way every time.
    q.x += w.randomRange(-s, s) * 0.2f;
    q.y += w.randomRange(-s, s) * 0.2f;
    q.z += w.randomRange(-s, s) * 0.2f;
    q.w += w.randomRange(-s, s) * 0.2f;
    transform().setRotation(normalised(q));
    MainCamera_ShakeStrength = s - DecayTime;
    // Float steps of 0.001 do not land on 0 exactly (0.02 ends 3.5e-9 below it); a crumb left above 0
    // by other scene values would add a frame nobody sees, so it counts as spent.
    if (MainCamera_ShakeStrength < DecayTime * 1e-3f) MainCamera_ShakeStrength = 0;
}

}  // namespace ff
