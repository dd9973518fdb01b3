/*
 * Deals saved-health damage on contact, then, for the boundary object alone, runs the fall-out
 * sequence on the same collider.
 */
#include "enemies/GiveDamage.h"

#include "platform/prefs.h"
#include "player/CameraController.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "progress/SaveKeys.h"

namespace ff {

void GiveDamage::onTriggerEnter2D(Collider2D& other) {
    Object& o = other.object();
    if (!o.compareTag("Player")) return;
    Ref<Collider2D> otherRef(other);  // the hit may end the player's colliders
    if (PlayerHealth* health = o.getInParent<PlayerHealth>())
        health->takeDamage(static_cast<float>(prefs().getInt(keys::HpObtain)));
    // The hit above may have destroyed the collider; the explosion, camera stop and freeze are
    // then all skipped.
    if (object().name() != "OutBoundary" || !otherRef) return;

    Player* player = otherRef->object().getInParent<Player>();
    if (player && player->playerExplode) player->playerExplode->play();
    if (CameraController::instance) CameraController::instance->isFollow = false;
    if (Rigidbody2D* body = otherRef->attachedRigidbody()) {
        // Kinematic stops gravity and forces, but such a body still moves at its set velocity, so
        // that is zeroed too.
        body->setKinematic(true);
        body->setVelocity({0, 0});
    }
}

}  // namespace ff
