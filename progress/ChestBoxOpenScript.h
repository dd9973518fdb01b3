// A chest: the player's touch plays the chest-open clip, starts the opening animation and switches the
// box trigger off so that it opens once. The animation's event open() releases the coins and stops the
// sparkle that marks a closed chest.
#pragma once

#include "platform/scene.h"

namespace ff {

class ParticleSystem;

class ChestBoxOpenScript : public Behaviour {
public:
    ChestBoxOpenScript() { setHooks(0); }

    // Scene data. The chest's object also carries an Animator (disabled until opened) and a box trigger.
    Ref<Object> coinsEmitter;         // switched on by open(): its burst of coins
    Ref<ParticleSystem> chestEffect;  // plays while the chest is closed

    void onTriggerEnter2D(Collider2D& other) override;
    // The opening animation's event.
    void open();

    FF_METHODS(FF_METHOD(ChestBoxOpenScript, open))
};

}  // namespace ff
