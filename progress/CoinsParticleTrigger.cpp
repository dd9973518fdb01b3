/*
 * Filters particle hits by the Player tag and writes to the log, changing no game state.
 */
#include "progress/CoinsParticleTrigger.h"

#include "platform/log.h"

namespace ff {

void CoinsParticleTrigger::onParticleCollision(Object& other) {
    if (other.compareTag("Player")) log::message(other.name());
}

}  // namespace ff
