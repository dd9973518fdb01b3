/*
 * A kick sets a strength and a time left; each late update turns these into a fresh random offset
 * that shrinks as the time runs out.
 */
#include "player/ImpactShake.h"

#include <cmath>

#include "platform/prefs.h"
#include "platform/render.h"
#include "progress/SaveKeys.h"

namespace ff {

void ImpactShake::kick(float strength) {
    if (!(strength > 0) || prefs().getInt(keys::ReduceEffects) != 0) return;
    Camera* cam = Camera::main();
    if (auto* shake = cam ? cam->object().get<ImpactShake>() : nullptr) shake->kickNow(strength);
}

void ImpactShake::kickNow(float s) {
    // Compared with the faded strength: a 0.2 kick halfway through counts as 0.1, so a new 0.15
    // replaces it.
    if (s < strength()) return;
    strength_ = s;
    left_ = seconds;
}

void ImpactShake::lateUpdate() {
    Vec3 at = transform().position() - applied_;
    applied_ = {};
    if (left_ > 0) {
        float s = strength();
        float a = world().randomRange(0.0f, 360.0f) * kDegToRad;
        applied_ = Vec3{std::cos(a) * s, std::sin(a) * s, 0};
        left_ -= world().unscaledDeltaTime();
    }
    transform().setPosition(at + applied_);
}

}  // namespace ff
