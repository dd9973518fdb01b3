// Swaps a sprite's picture at an animation's marked frames: the event showFrame(n) shows frames[n].
// Gives sprite objects (the chest's lid) frame-by-frame animation through the ordinary state machines.
#pragma once

#include <vector>

#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class SpriteFrames : public Behaviour {
public:
    SpriteFrames() { setHooks(0); }
    Ref<SpriteRenderer> target;  // unset: the sprite renderer on this object
    std::vector<Sprite> frames;

    void showFrame(int n) {
        SpriteRenderer* r = target ? target.get() : object().get<SpriteRenderer>();
        if (r && n >= 0 && static_cast<size_t>(n) < frames.size()) r->sprite = frames[static_cast<size_t>(n)];
    }

    FF_METHODS(FF_METHOD_INT(SpriteFrames, showFrame))
};

}  // namespace ff
