#include "enemies/LifterMovementScript.h"

#include "platform/tween.h"

namespace ff {

void LifterMovementScript::start() {
    // An endless ping-pong: each leg is one play of Time seconds.
    tween::moveLocal(
        object(), EndPoint,
        TweenParams{.time = Time, .delay = Delay, .ease = EaseType::linear, .loop = LoopType::pingPong, .plays = 0});
}

void LifterMovementScript::onCollisionEnter2D(const Collision2D& c) {
    Object& o = c.object();
    if (o.compareTag("Player")) o.transform().setParent(&transform(), true);
}

void LifterMovementScript::onCollisionExit2D(const Collision2D& c) {
    Object& o = c.object();
    if (o.compareTag("Player")) o.transform().setParent(nullptr, true);
}

}  // namespace ff
