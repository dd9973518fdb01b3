/*
 * Compares health with the value seen last frame and answers a drop, so several blows within one
 * frame show as one.
 */
#include "player/HitFeedback.h"

#include <algorithm>

#include "platform/prefs.h"
#include "player/ImpactShake.h"
#include "player/PlayerHealth.h"
#include "progress/SaveKeys.h"

namespace ff {

void HitFeedback::start() { off_ = prefs().getInt(keys::ReduceEffects) != 0; }

void HitFeedback::lateUpdate() {
    RigRenderer* body = rig.get();
    // Counted down before a new blow is looked at: a flash of 2 set in frame N is drawn in N and
    // N+1 and cleared in N+2.
    if (flashLeft_ > 0 && --flashLeft_ == 0 && body) body->flash = 0;
    PlayerHealth* h = health.get();
    if (!h) return;
    float now = h->currentHealth;
    bool struck = seen_ && now < last_;
    bool killed = struck && now <= 0 && last_ > 0;
    seen_ = true;
    last_ = now;
    if (!struck || off_) return;
    if (body && flashFrames > 0) {
        body->flash = 1;
        flashLeft_ = flashFrames;
    }
    if (ParticleSystem* p = sparks.get()) p->play();
    ImpactShake::kick(killed ? std::max(killShake, hitShake) : hitShake);
}

}  // namespace ff
