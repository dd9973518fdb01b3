// The player's attacks in the four weapon modes: the unarmed combo (punch, kick, kick), the three-swing
// sword combo, the gun shot and the bow shot. Melee attacks only start an animation; the hit lands at
// the animation's hit frame, when the model's event receiver calls Damage(). Gun and bow shots arm the
// weapons' firing components, which spawn the projectiles.
//
// Buttons and the "f" key reach these by name: the unarmed button calls AttackCombat, the sword button
// SwordAttack, the gun and archer buttons fire.
#pragma once

#include <cstdint>

#include "platform/animation.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class Weapon;
class Player;
class PlayerSoundsManager;
class PlayerAnimatorEvent;

class MaleeAttackFight : public Behaviour {
public:
    MaleeAttackFight() { setHooks(0); }

    // Scene data and state, in declaration order.
    Ref<Animator> anim;          // the character's animation state machine
    int32_t comboStep = 0;       // next unarmed step: 0 punch, 1 first kick, 2 second kick
    int32_t comboSword = 0;      // next sword swing, 0..2
    Ref<Weapon> _playerWeapon;   // the gun's firing component
    Ref<Weapon> _playerWeapon2;  // the bow's firing component, armed by the release event
    Ref<Player> _player;
    Ref<PlayerSoundsManager> _playerSound;
    Ref<Object> AttackPoint;                // centre of the melee hit circle
    float _attackRange = 0.5f;              // radius of the hit circle, world units
    uint32_t enemyLayer = 0;                // layers whose colliders melee hits reach
    int32_t DamageValue = 0;                // one melee hit; the saved "AtkObtain", read when enabled
    Ref<ParticleSystem> hitPart;            // sparks, played once per living enemy hit
    Ref<PlayerAnimatorEvent> _playerEvent;  // its sword trails are switched off after a sword attack
    Ref<Button> maleeAtcBtn;                // may be absent
    Ref<Button> swordAtcBtn;                // may be absent
    float hitStop = 0;                      // seconds the game's clock stands still when a blow lands (scene data)

    void onEnable() override;

    void AttackCombat();  // the unarmed combo; combos never time out
    void SwordAttack();   // the sword combo; leaves the walking speed as it is
    void fire();          // gun or bow, by the player's weapon mode
    void Damage();        // one melee hit on everything on enemyLayer inside the circle

    FF_METHODS(FF_METHOD(MaleeAttackFight, AttackCombat), FF_METHOD(MaleeAttackFight, SwordAttack),
               FF_METHOD(MaleeAttackFight, fire), FF_METHOD(MaleeAttackFight, Damage))

private:
    // The combo steps; each returns the name of the reference it found missing, or nullptr. A missing
    // reference ends the attack where it was met, as a failed call would.
    const char* unarmedSteps();
    const char* swordSteps();
    void reportFailure(const char* field) const;
    // A dead fighter's attack presses do nothing: it stays in "Dead".
    bool fighterIsDead() const;

    // One per attack press: the button cooldown (0.185 s unarmed, 0.5 s sword), then 1 s later full
    // walking speed again. Several may run at once; the last to end sets the speed.
    Routine delayforbtn();
    Routine delayfire();       // next frame: arms the gun and plays its shot animation
    Routine delayAcherFire();  // next frame: the bow animation; 0.65 s later walking is free again

    bool isSword = false;  // the last melee attack was a sword attack; chooses the cooldown
    uint64_t co = 0;       // the running bow routine, so that a new shot can stop it (0: none)
};

}  // namespace ff
