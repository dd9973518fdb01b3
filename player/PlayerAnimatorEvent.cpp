/*
 * Passes named animation events on to the sounds, the melee attack, the sword trails and the bow.
 * An event that lacks a sound or attack reference it needs is logged and dropped, while an unset
 * trail or Animator is skipped silently. JumpToIdle alone runs over time, in a routine that steps
 * through the jump poses.
 */
#include "player/PlayerAnimatorEvent.h"

#include "platform/log.h"
#include "player/MaleeAttackFight.h"
#include "player/Player.h"
#include "player/PlayerSoundsManager.h"
#include "player/Weapon.h"

namespace ff {

namespace {
void missing(const Behaviour& b, const char* event, const char* field) {
    // The leading std::string makes the whole chain a string concatenation; two plain char
    // pointers cannot be added.
    log::message(std::string("PlayerAnimatorEvent on '") + b.object().name() + "': event " + event + " needs " + field +
                 ", which is not set");
}
}  // namespace

void PlayerAnimatorEvent::runingSound() {
    if (!playersound) return missing(*this, "runingSound", "playersound");
    playersound->runingSound();
}

void PlayerAnimatorEvent::Damage() {
    if (!_playerAttack) return missing(*this, "Damage", "_playerAttack");
    _playerAttack->Damage();
}

void PlayerAnimatorEvent::showPart(size_t index, bool on) {
    if (Object* part = swordpart[index].get()) part->setActive(on);
}

void PlayerAnimatorEvent::playSwordPart1() { showPart(0, true); }
void PlayerAnimatorEvent::playSwordPart2() { showPart(1, true); }
void PlayerAnimatorEvent::playSwordPart3() { showPart(2, true); }

void PlayerAnimatorEvent::stopSwordPart() {
    for (size_t i = 0; i < swordpart.size(); ++i) showPart(i, false);
}

void PlayerAnimatorEvent::archerFire() {
    // The test stops at an unset _playerAttack, so its weapon is read only when there is an attack
    // to ask.
    if (!_playerAttack || !_playerAttack->_playerWeapon2)
        return missing(*this, "archerFire", "_playerAttack._playerWeapon2");
    _playerAttack->_playerWeapon2->ischeckFire = true;
}

void PlayerAnimatorEvent::stopArcher() {
    if (!_playerAttack || !_playerAttack->_player) return missing(*this, "stopArcher", "_playerAttack._player");
    _playerAttack->_player->isArcherFiring = false;
    if (_playerAnimator) _playerAnimator->setBool("Arch2", false);
}

void PlayerAnimatorEvent::playArchersou() {
    if (!playersound) return missing(*this, "playArchersou", "playersound");
    playersound->playerSound(6);
}

void PlayerAnimatorEvent::JumpToIdle() { startRoutine(jumpToIdle()); }

// 0.7 s in all; "JumpPose1" was fired by the jump itself.
Routine PlayerAnimatorEvent::jumpToIdle() {
    co_await wait(0.2f);
    if (_playerAnimator) _playerAnimator->setTrigger("JumpPose2");
    co_await wait(0.2f);
    if (_playerAnimator) _playerAnimator->setTrigger("JumpPose3");
    co_await wait(0.3f);
    // A fighter killed in mid-jump stays down.
    if (Player* self = object().getInParent<Player>(); self && self->isDead) co_return;
    Player* current = Player::instance.get();
    // The weapon is read now, not when the jump began, so a gun taken in mid-jump ends in the gun
    // idle. With no instance set, the plain idle plays.
    if (_playerAnimator) _playerAnimator->play(current && current->isGun ? "Gun Idle" : "IdleAnim");
}

}  // namespace ff
