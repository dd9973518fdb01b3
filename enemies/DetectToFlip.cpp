#include "enemies/DetectToFlip.h"

#include "enemies/EnemyAI_Movement.h"
#include "platform/tween.h"

namespace ff {

namespace {
constexpr float kRushSpeed = 10.0f;   // units/s while rushing toward the player
constexpr float kWalkSpeed = 3.0f;    // what the left box's routine restores
constexpr float kRushSeconds = 4.0f;  // how long the left box's rush lasts
constexpr float kTurnSeconds = 0.3f;  // the same linear turn as the patrol's Flip
}  // namespace

DetectToFlip::Side DetectToFlip::side() const {
    const std::string& n = object().name();
    if (n == "LeftBox") return Side::Left;
    if (n == "RightBox") return Side::Right;
    return Side::None;
}

void DetectToFlip::onTriggerEnter2D(Collider2D& other) {
    if (!other.object().compareTag("Player") || !_enemyAi) return;
    Side s = side();
    if (s == Side::None) return;
    if (_enemyAi->kind() == EnemyKind::Crab)
        moveCrabPoint(*_enemyAi, s);
    else
        rushOrdinary(*_enemyAi, s);
}

void DetectToFlip::rushOrdinary(EnemyAI_Movement& ai, Side s) {
    // The flag is inverted whatever it was, so it may disagree with the angle chosen here; the next
    // patrol step then flips it back with a second tween to the same angle.
    ai.FacingRight = !ai.FacingRight;
    float yaw = s == Side::Right ? ai.v_faceRight.y : ai.v_faceLeft.y;
    if (ai.enemy)
        tween::rotateTo(*ai.enemy, Axes{.x = 0.0f, .y = yaw},
                        TweenParams{.time = kTurnSeconds, .ease = EaseType::linear, .local = true});
    ai.current = s == Side::Right ? 1 : 0;
    ai.speed = kRushSpeed;
    if (s == Side::Left) startRoutine(delayforSpeed());
}

void DetectToFlip::moveCrabPoint(EnemyAI_Movement& ai, Side s) {
    ai.ischeckCrabRiteLeft = s == Side::Left;
    const Ref<Object>& target = s == Side::Right ? _attack1stPoint : _attack2ndPoint;
    if (_detectPoint && target) _detectPoint->transform().setLocalPosition(target->transform().localPosition());
}

Routine DetectToFlip::delayforSpeed() {
    co_await wait(kRushSeconds);
    if (_enemyAi) _enemyAi->speed = kWalkSpeed;
}

}  // namespace ff
