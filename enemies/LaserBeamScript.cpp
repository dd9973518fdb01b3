#include "enemies/LaserBeamScript.h"

#include <limits>

#include "enemies/EnemyAI_Movement.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "player/PlayerHealth.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr float kBurnPerFrame = 0.4f;
// The fire point's roll while facing right and left (degrees), under a pitch of 165.
constexpr float kFirePointRollRight = 94.55f;
constexpr float kFirePointRollLeft = -87.1f;
constexpr float kFirePointPitch = 165.0f;
constexpr float kUnlimited = std::numeric_limits<float>::infinity();
}  // namespace

void LaserBeamScript::awake() { rayMask_ = ~(1u << layers::define("Ignore Raycast")); }

void LaserBeamScript::onEnable() {
    if (laserAdsour) laserAdsour->setEnabled(prefs().getInt(keys::Sound) == 0);
}

void LaserBeamScript::ShootLaser() {
    if (!_enemyAi || !laserFirePoint) return;
    Transform& fire = laserFirePoint->transform();
    Vec2 r = transform().right().xy();
    float roll;
    // A side box inverts the flag whatever it was, and the patrol that would set it right again is held
    // while the enemy fires: the beam goes the way the model faces, and the flag follows.
    if (_enemyAi->IsLaser) _enemyAi->FacingRight = _enemyAi->modelFacesRight();
    // The fire point's axis is read before its rotation changes: _laserPos follows last frame's turn.
    if (_enemyAi->FacingRight) {
        _directionPos = r * -1.0f;
        _laserPos = fire.right().xy() * -1.0f;
        roll = kFirePointRollRight;
    } else {
        _directionPos = r;
        _laserPos = fire.right().xy();
        roll = kFirePointRollLeft;
    }
    fire.setLocalEulerAngles({kFirePointPitch, 0, roll});

    Vec2 firePos = fire.position().xy();
    RaycastHit2D first = physics2d::raycast(transform().position().xy(), _directionPos, kUnlimited, rayMask_);
    if (!first) {
        Draw2DRay(firePos, firePos + _laserPos * defDistanceRay);
        return;
    }
    RaycastHit2D hit = physics2d::raycast(firePos, _directionPos, kUnlimited, rayMask_);
    if (!hit) return;  // the line keeps last frame's points
    Draw2DRay(firePos, hit.point);
    Object& target = hit.collider->object();
    if (target.compareTag("Player")) {
        if (endPart) endPart->transform().setPosition({hit.point.x, hit.point.y, 0});
        if (PlayerHealth* health = target.getInParent<PlayerHealth>()) health->takeDamage(kBurnPerFrame);
        if (endPart) endPart->setActive(true);
    } else if (endPart) {
        endPart->setActive(false);
    }
}

void LaserBeamScript::Draw2DRay(Vec2 startPos, Vec2 endPos) {
    if (!m_linerRenderer) return;
    m_linerRenderer->setPosition(0, {startPos.x, startPos.y, 0});
    m_linerRenderer->setPosition(1, {endPos.x, endPos.y, 0});
}

}  // namespace ff
