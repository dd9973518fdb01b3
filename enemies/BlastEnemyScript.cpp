#include "enemies/BlastEnemyScript.h"

#include <algorithm>

#include "enemies/DetectToAttack.h"
#include "enemies/EnemyAI_Movement.h"
#include "menus/SoundManager.h"
#include "player/PlayerHealth.h"

namespace ff {

namespace {
constexpr float kExplodeAt = 0.9f;       // fuse progress that sets the blast off
constexpr float kFinishSeconds = 0.6f;   // from the blast to the enemy's own end
constexpr float kFinishingDamage = 300;  // more than any enemy's full health
constexpr int kExplosionSound = 14;      // the sound manager's explosion clip

Color lerpColor(Color a, Color b, float c) {
    return {a.r + (b.r - a.r) * c, a.g + (b.g - a.g) * c, a.b + (b.b - a.b) * c, a.a + (b.a - a.a) * c};
}
}  // namespace

void BlastEnemyScript::onEnable() { _skinMaterail = _skinMesh; }

void BlastEnemyScript::update() {
    if (!_playeDetectAtack || !_playeDetectAtack->isBlast) return;
    // Between the blast and the finishing damage the detection pass still sees the player and sets
    // isBlast again; a dead enemy's fuse that was never lit stays unlit.
    const bool dead = _playerAi && _playerAi->isDead;
    if (exploded_ || (dead && t == 0)) {
        _playeDetectAtack->isBlast = false;
        return;
    }
    changeColor();
}

void BlastEnemyScript::changeColor() {
    float c = std::clamp(lerptime * world().deltaTime(), 0.0f, 1.0f);
    if (_skinMaterail && !myColor.empty()) _skinMaterail->color = lerpColor(_skinMaterail->color, myColor[0], c);
    c = std::clamp(lerptime * world().deltaTime(), 0.0f, 1.0f);
    t = t + (1 - t) * c;
    if (t > kExplodeAt) explode();
}

void BlastEnemyScript::explode() {
    exploded_ = true;
    t = 0;
    if (_playeDetectAtack) _playeDetectAtack->isBlast = false;
    if (_gbParent) _gbParent->setActive(false);
    if (_blastPart) _blastPart->setActive(true);
    if (SoundManager::instance) {
        SoundManager::instance->playerSound(kExplosionSound);
        SoundManager::instance->vibration();
    }
    if (_damage) _damage->setActive(true);
    startRoutine(delayfor());
}

Routine BlastEnemyScript::delayfor() {
    co_await wait(kFinishSeconds);
    if (_playerHealth) _playerHealth->takeDamage(kFinishingDamage);
}

}  // namespace ff
