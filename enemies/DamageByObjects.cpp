/*
 * Hurts the player on trigger entry and switches its own object off after a short wait.
 */
#include "enemies/DamageByObjects.h"

#include "player/PlayerHealth.h"

namespace ff {

namespace {
constexpr float kLifeSeconds = 0.3f;
}

Routine DamageByObjects::lifetime() {
    co_await wait(kLifeSeconds);
    object().setActive(false);
}

void DamageByObjects::onTriggerEnter2D(Collider2D& other) {
    if (!other.object().compareTag("Player")) return;
    // Health is searched for up the hierarchy, so the tagged collider may sit on a child of the
    // player.
    if (PlayerHealth* health = other.object().getInParent<PlayerHealth>())
        health->takeDamage(static_cast<float>(damage));
    if (object().name() == "GiveDamageBlast")
        if (auto* circle = object().get<CircleCollider2D>()) circle->setEnabled(false);
}

}  // namespace ff
