/*
 * Hits only lower health; removal waits for update(), so several hits between two updates still
 * leave a single death effect.
 */
#include "player/Enemy.h"

namespace ff {

void Enemy::TakeDamage(int damage) {
    if (Animator* a = camAnim.get()) a->setTrigger("shake");
    if (!explosion.empty()) world().instantiate(explosion, transform().position());
    health -= damage;
}

void Enemy::update() {
    if (removed_ || health > 0) return;
    removed_ = true;
    if (!deathEffect.empty()) world().instantiate(deathEffect, transform().position());
    world().destroy(object());
}

}  // namespace ff
