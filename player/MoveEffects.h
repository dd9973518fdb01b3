// How the fighter's movement reads on screen: puffs of dust kicked up while it runs on the ground, a
// burst of dust where it lands after a fall or a jump, and speed streaks behind it through a dash. It
// watches the fighter's state and only plays effects; nothing of the game depends on it. All of it is
// left out when the player asked for fewer effects.
// Calling context: main thread, in late work after the frame's moves.
#pragma once

#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class Player;

class MoveEffects : public Behaviour {
public:
    MoveEffects() { setHooks(kLateUpdate); }

    // Scene data.
    Ref<Player> player;
    Ref<Rigidbody2D> body;
    Ref<ParticleSystem> runDust;    // emits while running on the ground
    Ref<ParticleSystem> landDust;   // played once on landing
    Ref<ParticleSystem> dashTrail;  // emits through a dash
    float minAirTime = 0.2f;        // seconds off the ground before a landing raises dust
    float minFallSpeed = 3.0f;      // units/s downwards at some point of that time

    void start() override;
    void lateUpdate() override;

private:
    static void emitWhile(ParticleSystem* p, bool on);
    bool off_ = false;
    float airTime_ = 0;
    float fastestFall_ = 0;  // the most negative vertical speed since leaving the ground
};

}  // namespace ff
