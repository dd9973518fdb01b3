// A plain keyboard walker: the raw horizontal axis times speed, applied to the body each physics step,
// with the animation bool "isRunning" while a key is held. Independent of the fighter's own controller.
#pragma once

#include "platform/animation.h"
#include "platform/physics2d.h"
#include "platform/scene.h"

namespace ff {

class PlayerController : public Behaviour {
public:
    PlayerController() { setHooks(kUpdate | kFixedUpdate); }

    float speed = 0;  // world units per second (scene data)

    void start() override;
    void update() override;
    void fixedUpdate() override;

    Vec2 velocityToApply() const { return moveVelocity; }

private:
    Ref<Rigidbody2D> rb;
    Ref<Animator> anim;
    Vec2 moveVelocity;
};

}  // namespace ff
