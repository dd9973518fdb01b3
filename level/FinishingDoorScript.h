// The level's exit door; it also holds the level's win and lose panels, which other behaviours open.
// It holds only the references that other behaviours read.
#pragma once

#include "platform/scene.h"

namespace ff {

class FinishingDoorScript : public Behaviour {
public:
    // The level's door, set when it is created.
    static inline Ref<FinishingDoorScript> instance;

    Ref<Object> winPanel;
    Ref<Object> losePanel;  // shown by the player's health component 3 s after a confirmed loss

    FinishingDoorScript() { setHooks(0); }
    void awake() override { instance = Ref<FinishingDoorScript>(this); }
    // The level work adds the door check, the victory and the win panel routine.
};

}  // namespace ff
