/*
 * Acts only when a contact begins; velocity the coin gains later during the same contact is left
 * alone.
 */
#include "progress/ForZeroForceCoin.h"

namespace ff {

void ForZeroForceCoin::onCollisionEnter2D(const Collision2D& c) {
    if (c.object().layer() != layers::nameToLayer("IsGrounded")) return;
    if (auto* body = object().get<Rigidbody2D>()) body->setVelocity({0, 0});
}

}  // namespace ff
