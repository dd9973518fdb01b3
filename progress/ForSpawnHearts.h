// Drops a heart pickup at one of the level's drop points, chosen at random, when the player's health
// first runs low (once per character). The first dropped heart of an install is free.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene.h"

namespace ff {

class ForSpawnHearts : public Behaviour {
public:
    ForSpawnHearts() { setHooks(0); }

    // Scene data and state.
    std::vector<Ref<Object>> Positions;  // the drop points
    std::string Heart = "HeartPickup";   // the heart pickup template
    Ref<Object> heart2;                  // the heart dropped last
    int32_t randNumber = 0;              // index of the drop point chosen last

    // Called by the player's health component once per character, at 40 health or below.
    void SpawnHearts();
};

}  // namespace ff
