// The health of a fighter and its death. One component serves the player character and every enemy:
// the tag of the owner (`player`), "Player" or "Enemy", picks the branch. Every damage source in the
// game calls takeDamage.
//
// Player: starts at the saved "HpObtain", shows on the on-screen bar, drops one heart the first time it
// falls to 40 or below, and at 0 opens the revive offer; once the offer is declined or runs out, the
// loss is confirmed and the lose panel opens 3 s later.
// Enemy: starts at maxHealth, shows on its own bar (or the on-screen boss bar), and at 0 is counted as
// killed, thrown up and backwards for 5 s with its colliders off, drops its coins, then freezes and
// leaves play.
#pragma once

#include "platform/animation.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class ForSpawnHearts;

class PlayerHealth : public Behaviour {
public:
    PlayerHealth() { setHooks(kUpdate); }

    // Scene data and state, in declaration order.
    float maxHealth = 100;       // enemy only: full health
    float currentHealth = 0;     // set before the first frame; may fall below 0
    Ref<Object> _HealthBar;      // enemy only: its x scale shows the health fraction
    Ref<Image> _HealthBarUI;     // player only: its fill shows the health fraction
    Ref<Object> player;          // the owner: its tag picks the branch; unset = this object
    Ref<Object> zombieModel;     // enemy only: its yaw (±110°) gives the knock-back direction
    float _throwSpeed = 0;       // enemy only: sideways impulse per frame while thrown
    float _UpForce = 0;          // enemy only: upward speed given at death, units per second
    Ref<Animator> _playerAnim;   // plays "Dead"
    Ref<Object> enemyHealthBar;  // enemy only: shown when hit
    Ref<Object> CoinsEmitter;    // enemy only: switched on at death, destroyed 5 s later
    Ref<ParticleSystem> _playerBloodpart;
    Ref<ParticleSystem> _enemyBloodpart;
    Ref<ParticleSystem> healPart;      // played when a character is created and on a heart reward
    Ref<Object> RevivePanel;           // player only
    bool ischeckRevive = false;        // player only: the offer was declined or ran out; set by the panel
    bool isThrow = false;              // enemy only: the dead enemy is being thrown
    Ref<ForSpawnHearts> _spawnHearts;  // player only
    bool isSpawnHeart = false;         // player only: this character has dropped its heart
    bool isBoss = false;               // enemy only: shows on the on-screen boss bar instead
    Ref<Image> fillHealth;             // enemy only: the boss bar

    void start() override;  // currentHealth from "HpObtain" (player) or maxHealth
    // An enemy shown again in mid-throw (its parent was hidden for the revive offer, which ended the
    // settling routine): the throw ends when it would have, or at once if that time has passed.
    void onEnable() override;
    void update() override;  // the throw step

    void takeDamage(float damage);
    void Die();
    void ThrowDirection();
    void killcount();
    // The player's loss step: the revive offer the first time, the confirmed loss once ischeckRevive is
    // set. Also called by the revive panel's decline.
    void youLose();

    FF_METHODS(FF_METHOD(PlayerHealth, youLose))

private:
    Object& owner() const;
    bool ownerIs(const char* tag) const { return owner().compareTag(tag); }
    void playOwnerSound(int num) const;
    Routine delayforpanel();  // 3 s after a confirmed loss: lose panel, reports, enemies off
    // 5 s after a death: the thrown body is stopped and the enemy leaves play (its object is switched
    // off), so a dead enemy costs nothing for the rest of the level.
    Routine delayforEnemy(float seconds);

    bool lossConfirmed_ = false;  // player: the confirmed loss has run its step
    double throwEndsAt_ = 0;      // enemy: game time at which the throw is over
};

}  // namespace ff
