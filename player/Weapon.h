// A ranged weapon's firing component (the gun's and the bow's). Placeholder until the projectiles
// arrive: the attacks already arm it through ischeckFire.
#pragma once

#include "platform/scene.h"

namespace ff {

class Weapon : public Behaviour {
public:
    Weapon() { setHooks(0); }
    // Armed by the gun attack and by the bow's release event; the projectile work fires on it.
    bool ischeckFire = false;
};

}  // namespace ff
