// Drops one heart pickup at one of the level's drop points when the player's health first runs low.
// Placeholder until the pickups arrive: the call site is real, the drop is not.
#pragma once

#include "platform/scene.h"

namespace ff {

class ForSpawnHearts : public Behaviour {
public:
    ForSpawnHearts() { setHooks(0); }
    // Called by the player's health component once per character, at 40 health or below.
    void SpawnHearts() {}  // the pickups work fills this in (drop point, heart template)
};

}  // namespace ff
