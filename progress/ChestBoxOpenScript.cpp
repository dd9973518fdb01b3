/*
 * Splits a chest's opening between the trigger handler, which runs at the touch, and open(), which
 * is registered by name for the animation to call. They share no flag: the disabled collider keeps
 * the first from repeating.
 */
#include "progress/ChestBoxOpenScript.h"

#include "menus/SoundManager.h"
#include "platform/animation.h"
#include "platform/physics2d.h"
#include "platform/render.h"

namespace ff {

namespace {
constexpr int kClipChestOpen = 11;
}

void ChestBoxOpenScript::onTriggerEnter2D(Collider2D& other) {
    if (!other.object().compareTag("Player")) return;
    SoundManager::play(kClipChestOpen);
    if (auto* anim = object().get<Animator>()) anim->setEnabled(true);
    if (auto* box = object().get<BoxCollider2D>()) box->setEnabled(false);
}

void ChestBoxOpenScript::open() {
    // If the object carries a CoinsEmitterSystem, this activation starts its burst, which begins
    // in onEnable().
    if (Object* coins = coinsEmitter.get()) coins->setActive(true);
    if (ParticleSystem* fx = chestEffect.get()) fx->stop();
}

}  // namespace ff
