// A checkpoint: the first one the player touches in a level becomes the revive point and lights up;
// every later one is ignored (the flag is shared by the level's checkpoints).
#pragma once

#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class CheckPointScript : public Behaviour {
public:
    Ref<ParticleSystem> magicSpark;  // played when taken
    Ref<Object> fireImg;             // the lit picture, shown 0.15 s after it is taken

    // A checkpoint of this level has been taken; cleared by the level manager at level start.
    static inline bool ischeckpointTrigger = false;
    // Where the next revived player is created: the level manager's position at level start, then the
    // taking player's local position (relative to a lift when it rides one).
    static inline Vec2 checkPointPos;

    CheckPointScript() { setHooks(0); }
    void onTriggerEnter2D(Collider2D& other) override;

private:
    Routine take();
};

}  // namespace ff
