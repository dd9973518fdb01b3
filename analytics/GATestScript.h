// Shows the player's A/B variant: at creation it activates object B for group b ("B" reads 1) and
// object A otherwise. The other object is left as the scene has it (both start inactive).
#pragma once

#include "platform/scene.h"

namespace ff {

class GATestScript : public Behaviour {
public:
    // Scene data: the two variant objects.
    Ref<Object> A;
    Ref<Object> B;

    GATestScript() { setHooks(0); }

    void awake() override;
};

}  // namespace ff
