/*
 * Each frame compares what should be playing with what is playing and switches the two looping
 * effects only on a difference; air time and the fastest fall build up across airborne frames and
 * are spent on the first grounded one.
 */
#include "player/MoveEffects.h"

#include <algorithm>
#include <cmath>

#include "platform/prefs.h"
#include "player/Player.h"
#include "progress/SaveKeys.h"

namespace ff {

void MoveEffects::start() { off_ = prefs().getInt(keys::ReduceEffects) != 0; }

void MoveEffects::emitWhile(ParticleSystem* p, bool on) {
    if (!p) return;
    if (on && !p->isPlaying()) p->play();
    if (!on && p->isPlaying()) p->stop();
}

void MoveEffects::lateUpdate() {
    Player* p = player.get();
    if (off_ || !p || p->isDead) {
        emitWhile(runDust.get(), false);
        emitWhile(dashTrail.get(), false);
        return;
    }
    const float dt = world().deltaTime();
    const bool dashing = p->isPlayerShoot;
    emitWhile(dashTrail.get(), dashing);
    emitWhile(runDust.get(), p->grounded && !dashing && std::fabs(p->speed) > 0.01f);
    if (!p->grounded) {
        airTime_ += dt;
        if (Rigidbody2D* b = body.get()) fastestFall_ = std::min(fastestFall_, b->velocity().y);
        return;
    }
    // Both limits must be met: with the defaults, 0.3 s in the air reaching -5 units/s raises
    // dust, a 0.1 s hop does not.
    if (airTime_ >= minAirTime && fastestFall_ <= -minFallSpeed)
        if (ParticleSystem* dust = landDust.get()) dust->play();
    airTime_ = 0;
    fastestFall_ = 0;
}

}  // namespace ff
