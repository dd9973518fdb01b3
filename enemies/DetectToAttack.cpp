#include "enemies/DetectToAttack.h"

#include "enemies/EnemyAI_Movement.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

namespace ff {

void DetectToAttack::awake() { intTimer = timer; }

void DetectToAttack::update() {
    if (_enemyPlayer && !_enemyPlayer->isDead) Detect();
}

void DetectToAttack::Detect() {
    if (!_enemyPlayer) return;
    Vec2 centre = AttackPoint ? AttackPoint->transform().position().xy() : transform().position().xy();
    // Every enemy looks every frame: one list for all of them, copied out at once, saves an allocation each.
    static std::vector<Collider2D*> found;
    physics2d::overlapCircleAll(centre, _attackRange, found, enemyLayer);
    enemyHit.clear();
    for (Collider2D* c : found) enemyHit.emplace_back(c);

    // By index with a re-read of the reference: enemyLogics plays animations, and nothing it does may
    // leave us holding a collider that has gone.
    for (size_t i = 0; i < enemyHit.size(); ++i) {
        Collider2D* c = enemyHit[i].get();
        if (!c || !c->object().compareTag("Player")) continue;
        if (!_enemyPlayer) return;
        _enemyPlayer->AiMove = false;
        enemyLogics();
        if (kind() == EnemyKind::Blast) isBlast = true;
    }

    if (enemyHit.empty()) {
        // A firing laser enemy keeps standing, and its cooldown waits with it.
        if (kind() == EnemyKind::Laser && _enemyPlayer->IsLaser) return;
        _enemyPlayer->AiMove = true;
        if (_enemyPlayer->_playerAnim) _enemyPlayer->_playerAnim->play("Run");
    }

    if (cooling) coolDown();
}

void DetectToAttack::enemyLogics() {
    if (isLaser && kind() == EnemyKind::Laser) return;
    if (!_enemyPlayer) return;
    if (!_enemyPlayer->AiMove && !cooling) Attack();
    if (cooling) coolDown();
}

void DetectToAttack::Attack() {
    timer = intTimer;
    if (!_enemyPlayer || !_enemyPlayer->_playerAnim) return;
    bool crabLeft = _enemyPlayer->kind() == EnemyKind::Crab && _enemyPlayer->ischeckCrabRiteLeft;
    _enemyPlayer->_playerAnim->play(crabLeft ? "Attack_R" : "Attack");
}

void DetectToAttack::coolDown() {
    timer -= world().deltaTime();
    if (timer <= 0 && cooling && _enemyPlayer && !_enemyPlayer->AiMove) {
        cooling = false;
        timer = intTimer;
    }
}

void DetectToAttack::Damage() {
    // Snapshot: a hit may kill the player and start things that end colliders.
    std::vector<Ref<Collider2D>> hits = enemyHit;
    for (const Ref<Collider2D>& ref : hits) {
        if (!ref) continue;
        Object& o = ref->object();
        if (PlayerHealth* health = o.getInParent<PlayerHealth>(); health && health->currentHealth >= 0)
            health->takeDamage(static_cast<float>(damage));
        if (!ref) continue;
        if (Player* p = ref->object().getInParent<Player>(); p && !p->isDead && p->_playerAnimator)
            p->_playerAnimator->play("Hit");
    }
}

void DetectToAttack::stopAttack() {
    if (_enemyPlayer && _enemyPlayer->_playerAnim) _enemyPlayer->_playerAnim->play("Empty");
}

}  // namespace ff
