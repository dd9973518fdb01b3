/*
 * update() samples the axis into moveVelocity, and fixedUpdate() spends the latest sample on the
 * body.
 */
#include "player/PlayerController.h"

#include "platform/input.h"

namespace ff {

void PlayerController::start() {
    anim = Ref<Animator>(object().get<Animator>());
    rb = Ref<Rigidbody2D>(object().get<Rigidbody2D>());
}

void PlayerController::update() {
    const float axis = input::axisHorizontal();
    moveVelocity = {axis * speed, 0};
    // Squaring drops the sign: an axis of -1 gives 1 and runs, 0 does not.
    if (Animator* a = anim.get()) a->setBool("isRunning", axis * axis >= 1e-10f);
}

void PlayerController::fixedUpdate() {
    if (Rigidbody2D* body = rb.get()) body->movePosition(body->position() + moveVelocity * world().fixedDeltaTime());
}

}  // namespace ff
