#include <cmath>

#include "platform/types.h"

namespace ff {

float normalizeAngle(float deg) {
    float a = std::fmod(deg, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f) a -= 360.0f;
    return a;
}

namespace {
Quat axisAngle(float ax, float ay, float az, float deg) {
    float h = deg * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {std::cos(h), ax * s, ay * s, az * s};
}
// Snap tiny float noise so that 180 comes back as 180 and not 179.99998.
float tidy(float deg) {
    float r = std::round(deg);
    if (std::fabs(deg - r) < 1e-3f) deg = r;
    return normalizeAngle(deg);
}
}  // namespace

Quat Quat::fromEuler(Vec3 d) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return axisAngle(0, 1, 0, d.y) * axisAngle(1, 0, 0, d.x) * axisAngle(0, 0, 1, d.z);
}

Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Vec3 Quat::rotate(Vec3 v) const {
    // v' = q v q*, expanded.
    float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
}

Vec3 Quat::euler() const {
    // Inverse of fromEuler (Y * X * Z order).
    float sinx = 2 * (w * x - y * z);
    sinx = std::fmax(-1.0f, std::fmin(1.0f, sinx));
    float ex, ey, ez;
    if (std::fabs(sinx) > 0.99999f) {
        ex = std::copysign(90.0f, sinx);
        ey = std::atan2(2 * (w * y - x * z), 1 - 2 * (y * y + z * z)) * kRadToDeg;
        ez = 0;
    } else {
        ex = std::asin(sinx) * kRadToDeg;
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * kRadToDeg;
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * kRadToDeg;
    }
    return {tidy(ex), tidy(ey), tidy(ez)};
}

}  // namespace ff
