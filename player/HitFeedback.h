// What a blow looks like on the body it lands on: the body drawn flashed white for a frame or two,
// sparks from it, and a kick of the camera for a boss's hits and for every kill. It watches the
// body's health, so any blow (fist, sword, bullet, arrow) shows. All of it is left out when the player
// asked for fewer effects.
// Calling context: main thread, in late work after the frame's blows.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class PlayerHealth;

class HitFeedback : public Behaviour {
public:
    HitFeedback() { setHooks(kLateUpdate); }

    // Scene data.
    Ref<PlayerHealth> health;    // the body's health
    Ref<RigRenderer> rig;        // the body drawn flashed
    Ref<ParticleSystem> sparks;  // played at each blow; may be absent
    int flashFrames = 2;         // drawn frames the flash lasts
    float hitShake = 0;          // camera kick on each blow (world units); 0 for most bodies
    float killShake = 0.2f;      // camera kick on the killing blow

    int flashLeft() const { return flashLeft_; }

    void start() override;
    void lateUpdate() override;

private:
    float last_ = 0;  // health seen last frame
    bool seen_ = false;
    int flashLeft_ = 0;
    bool off_ = false;
};

}  // namespace ff
