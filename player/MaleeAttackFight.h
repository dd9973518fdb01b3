// The player's attacks for the four weapon modes. The combos, hits and shots come with the combat work;
// the controller calls fire() from the "f" key.
#pragma once

#include "platform/scene.h"

namespace ff {

class MaleeAttackFight : public Behaviour {
public:
    void fire() {}
};

}  // namespace ff
