// A muzzle effect that shows the variant drawn for the character's facing.
#pragma once

#include "platform/scene.h"

namespace ff {

class ShotEffectScript : public Behaviour {
public:
    ShotEffectScript() { setHooks(0); }
    Ref<Object> effect1;  // shown for a character facing right
    Ref<Object> effect2;  // shown for a character facing left

    void start() override;
};

}  // namespace ff
