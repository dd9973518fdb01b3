#include "enemies/EnemyAI_Movement.h"

#include <cmath>

#include "platform/log.h"
#include "platform/tween.h"

namespace ff {

namespace {
// Seconds of the turn tween (linear yaw to the new side's angle).
constexpr float kTurnSeconds = 0.3f;

// Moves `from` toward `to` by at most maxStep, never past it (all three axes).
Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float dist = d.length();
    if (dist <= maxStep || dist == 0.0f) return to;
    return from + d * (maxStep / dist);
}
}  // namespace

void EnemyAI_Movement::awake() {
    for (Ref<Object>& w : waypoints)
        if (w && w->transform().isChildOf(transform())) w->transform().setParent(nullptr, true);
}

void EnemyAI_Movement::fixedUpdate() {
    if (!AiMove) return;
    if (kind() == EnemyKind::Laser && IsLaser) return;

    const int count = static_cast<int>(waypoints.size());
    if (current < 0 || current >= count || !waypoints[static_cast<size_t>(current)]) {
        // Scene data names no point to walk to: stand still rather than guess one.
        if (!warnedBadIndex_)
            log::message("EnemyAI_Movement on '" + object().name() + "': waypoint " + std::to_string(current) +
                         " is not set (" + std::to_string(count) + " waypoints); the enemy stands still");
        warnedBadIndex_ = true;
        return;
    }

    Vec3 here = transform().position();
    if ((waypoints[static_cast<size_t>(current)]->transform().position() - here).length() < WPradius) {
        current = world().randomRange(0, count);
        if (current >= count) current = 0;
        if (!waypoints[static_cast<size_t>(current)]) return;
    }
    float step = speed * world().fixedDeltaTime();
    transform().setPosition(moveTowards(here, waypoints[static_cast<size_t>(current)]->transform().position(), step));

    if (current == 1 && !FacingRight) Flip();
    if (current == 0 && FacingRight) Flip();
}

void EnemyAI_Movement::Flip() {
    if (kind() == EnemyKind::Crab) return;
    bool wasFacingRight = FacingRight;
    FacingRight = !FacingRight;
    if (!enemy) return;
    float yaw = wasFacingRight ? v_faceLeft.y : v_faceRight.y;
    tween::rotateTo(*enemy, Axes{.x = 0.0f, .y = yaw},
                    TweenParams{.time = kTurnSeconds, .ease = EaseType::linear, .local = true});
}

bool EnemyAI_Movement::modelFacesRight() const {
    if (!enemy) return FacingRight;
    // Angles compared on the circle: 250 and -110 are the same turn.
    auto apart = [](float a, float b) { return std::fabs(std::remainder(a - b, 360.0f)); };
    float yaw = enemy->transform().localEulerAngles().y;
    return apart(yaw, v_faceRight.y) < apart(yaw, v_faceLeft.y);
}

void EnemyAI_Movement::onTriggerEnter3D(Object& other) {
    if (player && &other == player.get()) other.transform().setParent(&transform(), true);
}

void EnemyAI_Movement::onTriggerExit3D(Object& other) {
    if (player && &other == player.get()) other.transform().setParent(nullptr, true);
}

}  // namespace ff
