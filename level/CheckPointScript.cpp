/*
 * Turns the player's first touch into a saved revive position, plays the effects, then starts a
 * routine that lights the picture and sets the shared flag. LevelManager clears that flag at level
 * start.
 */
#include "level/CheckPointScript.h"

#include "menus/SoundManager.h"

namespace ff {

namespace {
constexpr float kLightDelay = 0.15f;
}

void CheckPointScript::onTriggerEnter2D(Collider2D& other) {
    if (ischeckpointTrigger || !other.object().compareTag("Player")) return;
    Vec3 p = other.object().transform().localPosition();
    checkPointPos = {p.x, p.y};
    if (ParticleSystem* fx = magicSpark.get()) fx->play();
    SoundManager::play(5);
    startRoutine(take());
}

Routine CheckPointScript::take() {
    co_await wait(kLightDelay);
    if (Object* lit = fireImg.get()) lit->setActive(true);
    ischeckpointTrigger = true;
}

}  // namespace ff
