/*
 * Picks one of two effect objects by the character's facing, read once at start; with no Player
 * instance the right-facing one is switched on.
 */
#include "player/ShotEffectScript.h"

#include "player/Player.h"

namespace ff {

void ShotEffectScript::start() {
    const bool right = Player::instance ? Player::instance->FacingRight : true;
    if (Object* o = (right ? effect1 : effect2).get()) o->setActive(true);
}

}  // namespace ff
