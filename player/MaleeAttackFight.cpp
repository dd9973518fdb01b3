/*
 * Turns attack presses into animations, sounds and cooldowns, and applies melee damage separately
 * when Damage() is called. A melee press goes through unarmedSteps() or swordSteps(), which start
 * delayforbtn() to free the buttons and restore the walking speed. fire() starts one of two
 * routines by the player's weapon mode, and both act a frame later. The routines share isSword,
 * the Player's flags and the animator's "IsArch" with the presses, so the order in which these are
 * set matters.
 */
#include "player/MaleeAttackFight.h"

#include <string>
#include <vector>

#include "enemies/EnemyAI_Movement.h"
#include "platform/log.h"
#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "player/HitStop.h"
#include "player/Player.h"
#include "player/PlayerAnimatorEvent.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSoundsManager.h"
#include "player/Weapon.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr float kAttackWalkSpeed = 4.0f;  // walking speed while an unarmed attack runs
constexpr float kFullWalkSpeed = 12.5f;
constexpr float kUnarmedCooldown = 0.185f;
constexpr float kSwordCooldown = 0.5f;
constexpr float kSpeedRestoreDelay = 1.0f;  // after the cooldown
constexpr float kBowHold = 0.65f;           // walking is held this long per bow shot
}  // namespace

// Read at each enable: a value saved later reaches melee hits only once this is enabled again.
void MaleeAttackFight::onEnable() { DamageValue = prefs().getInt(keys::AtkObtain); }

void MaleeAttackFight::reportFailure(const char* field) const {
    log::exception(std::string("missing reference: MaleeAttackFight.") + field + " is not set", object().name());
}

// An unset _player counts as alive, so an unarmed attack goes on to the check that reports it.
bool MaleeAttackFight::fighterIsDead() const { return _player && _player->isDead; }

void MaleeAttackFight::AttackCombat() {
    if (fighterIsDead()) return;
    isSword = false;
    if (const char* missing = unarmedSteps()) reportFailure(missing);
}

const char* MaleeAttackFight::unarmedSteps() {
    // The button cooldown starts before the references are checked, so an attack that ends at a
    // missing one still gets its button back.
    if (Button* b = maleeAtcBtn.get()) {
        b->interactable = false;
        startRoutine(delayforbtn());
    }
    if (!_player) return "_player";
    _player->maxSpeed = kAttackWalkSpeed;
    if (!anim) return "anim";
    switch (comboStep) {
        case 0:
            anim->play("Punch");
            // This step advances before the sound check, the other two after it: without
            // _playerSound the combo plays "Punch" once and then stays on "Kick1".
            comboStep = 1;
            if (!_playerSound) return "_playerSound";
            _playerSound->playerSoundpunch(0);
            break;
        case 1:
            anim->play("Kick1");
            if (!_playerSound) return "_playerSound";
            _playerSound->playerSoundpunch(1);
            comboStep = 2;
            break;
        case 2:
            anim->play("Kick2");
            if (!_playerSound) return "_playerSound";
            _playerSound->playerSoundpunch(2);
            comboStep = 0;
            break;
        default:
            break;
    }
    return nullptr;
}

void MaleeAttackFight::SwordAttack() {
    if (fighterIsDead()) return;
    isSword = true;
    if (const char* missing = swordSteps()) reportFailure(missing);
}

const char* MaleeAttackFight::swordSteps() {
    if (Button* b = swordAtcBtn.get()) {
        b->interactable = false;
        startRoutine(delayforbtn());
    }
    if (!anim) return "anim";
    static constexpr const char* kSwings[] = {"Weapon1", "Weapon2", "Weapon3"};
    // Keeps the index inside kSwings; a value outside 0..2 plays nothing and is left unchanged.
    if (comboSword < 0 || comboSword > 2) return nullptr;
    anim->play(kSwings[comboSword]);
    if (!_playerSound) return "_playerSound";
    _playerSound->playerSoundSword(comboSword);
    comboSword = (comboSword + 1) % 3;
    return nullptr;
}

// Another press may change isSword during the waits, hence the local copy. Either kind of press
// frees both buttons, and full speed returns 1.185 s after an unarmed press or 1.5 s after a sword
// press.
Routine MaleeAttackFight::delayforbtn() {
    const bool sword = isSword;  // read once, when the press starts the routine
    if (sword) {
        co_await wait(kSwordCooldown);
        if (PlayerAnimatorEvent* ev = _playerEvent.get()) ev->stopSwordPart();
    } else {
        co_await wait(kUnarmedCooldown);
    }
    if (Button* b = maleeAtcBtn.get()) b->interactable = true;
    if (Button* b = swordAtcBtn.get()) b->interactable = true;
    co_await wait(kSpeedRestoreDelay);
    if (Player* p = _player.get()) p->maxSpeed = kFullWalkSpeed;
}

void MaleeAttackFight::fire() {
    Player* p = _player.get();
    if (!p) {
        log::message("MaleeAttackFight on '" + object().name() + "': fire needs _player, which is not set");
        return;
    }
    if (p->isDead) return;
    if (!p->ischeckArcher) {
        startRoutine(delayfire());
        return;
    }
    // The bow routine does not clear isArcherFiring, so bow presses end here until it is reset
    // elsewhere.
    if (p->isArcherFiring) return;  // a bow shot is in progress
    // A routine left over from the previous shot would otherwise end its hold during this one,
    // clearing "IsArch" and letting the player walk too early.
    if (co) stopRoutine(co);
    co = startRoutine(delayAcherFire());
    p->isArcherFiring = true;
    p->isMove = true;  // walking stops during the shot
}

Routine MaleeAttackFight::delayfire() {
    co_await wait(0);
    if (fighterIsDead()) co_return;  // killed between the press and its frame
    // The gun fires as soon as its own cooldown allows, so presses faster than that are not faster shots.
    if (Weapon* gun = _playerWeapon.get()) gun->ischeckFire = true;
    if (Animator* a = anim.get()) a->play(a->getBool("GunIdle") ? "Gun Fire" : "GunRunFireAnim");
}

Routine MaleeAttackFight::delayAcherFire() {
    co_await wait(0);
    if (fighterIsDead()) co_return;
    if (Animator* a = anim.get()) {
        // "IsArch" is still true when fire() stopped the previous routine before its last step,
        // which is how a cut-short shot is recognised.
        if (a->getBool("IsArch")) {  // a shot cut short by this one: the follow-up draw
            a->setBool("Arch2", true);
            a->play("Archer 02");
        } else {
            a->play("Archer 01");
            a->setBool("IsArch", true);
        }
    }
    co_await wait(kBowHold);
    // If "IsArch" was already cleared during the hold, isMove is left as it is.
    if (Animator* a = anim.get(); a && a->getBool("IsArch")) {
        if (Player* p = _player.get()) p->isMove = false;
        a->setBool("IsArch", false);
    }
}

void MaleeAttackFight::Damage() {
    Object* point = AttackPoint.get();
    if (!point) {
        log::message("MaleeAttackFight on '" + object().name() + "': Damage needs AttackPoint, which is not set");
        return;
    }
    Vec3 c = point->transform().position();
    // Checked handles: a hit may kill an enemy, and its death switches colliders off.
    std::vector<Ref<Collider2D>> hits;
    for (Collider2D* col : physics2d::overlapCircleAll({c.x, c.y}, _attackRange, enemyLayer)) hits.emplace_back(col);

    // Every collider counts: an enemy with two colliders in the circle is hit twice.
    for (const Ref<Collider2D>& hit : hits) {
        Collider2D* col = hit.get();
        if (!col) continue;
        Object& target = col->object();
        auto* health = target.get<PlayerHealth>();
        auto* enemy = target.get<EnemyAI_Movement>();
        // Both components are needed: health takes the damage, and the enemy holds the death flag
        // and the boss counter.
        if (!health || !enemy) {
            log::message("MaleeAttackFight: '" + target.name() + "' is on the enemy layer but has no " +
                         (health ? "EnemyAI_Movement" : "PlayerHealth"));
            continue;
        }
        health->takeDamage(static_cast<float>(DamageValue));
        // Requested before the isDead check, so a killing blow also stops the clock; with hitStop
        // at its default of 0 the request does nothing.
        HitStop::request(world(), hitStop);
        // Read after takeDamage, so that a death caused by this very hit is seen here.
        if (enemy->isDead) continue;  // dead or just killed: no reaction, no sparks

        auto react = [&] {
            if (Animator* a = enemy->_playerAnim.get()) a->play("Zombie_Hit");
            if (auto* sounds = target.get<PlayerSoundsManager>()) sounds->playerSound(2);
        };
        if (enemy->isBoos) {
            // A boss reacts to the 1st, 5th, 9th ... hit only.
            if (enemy->countAttack == 0) react();
            // Hits run in rounds of four: the first three leave the counter at 1, 2 and 3, the
            // fourth takes it to 4 and straight back to 0, so the fifth reacts again.
            if (enemy->countAttack != 4) ++enemy->countAttack;
            if (enemy->countAttack == 4) enemy->countAttack = 0;
        } else {
            react();
        }
        if (ParticleSystem* sparks = hitPart.get()) sparks->play();
    }
}

}  // namespace ff
