// A ranged weapon's firing component: on the gun and on the bow. Armed by the gun attack, by the bow's
// release event or by firebullet(); fires once its cooldown has run out, spawning the muzzle effect and
// a projectile at the shot point. The bow's arrow is given its target at the shot: the living enemy of
// the level farthest away horizontally, when it is ahead of the character.
#pragma once

#include <string>

#include "platform/scene.h"

namespace ff {

class Player;
class PlayerSoundsManager;

class Weapon : public Behaviour {
public:
    Weapon() { setHooks(kUpdate); }

    // Scene data, in declaration order.
    std::string projectile;          // template of the bullet or arrow; spawned with this object's world rotation
    std::string shotEffect;          // template of the muzzle effect; spawned with its own rotation
    Ref<Object> shotPoint;           // where both are spawned; unset: this object
    float startTimeBtwShots = 0.3f;  // seconds of cooldown after each shot
    Ref<PlayerSoundsManager> playerSoundMan;  // plays the gun shot (its clip 2)
    bool ischeckFire = false;                 // armed: fires at the next frame whose cooldown has run out
    bool isArcher = false;                    // this is the bow
    Ref<Object> Arrow;                        // the arrow of the latest bow shot
    Ref<Player> _player;                      // the character, for its facing

    // Arms the weapon (scene bindings).
    void firebullet() { ischeckFire = true; }
    // The fire step; runs only while the weapon's object is active, so the cooldown pauses with it.
    void update() override;

    float cooldownLeft() const { return timeBtwShots; }

    FF_METHODS(FF_METHOD(Weapon, firebullet))

private:
    void aimArrow(Object& arrow, float weaponX) const;

    float timeBtwShots = 0;  // seconds of cooldown left
};

}  // namespace ff
