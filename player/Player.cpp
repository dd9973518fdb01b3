/*
 * Turns a held direction, key presses and calls from outside into motion, animation and weapon
 * state. update() refreshes the shared grounded flag, handles the jump key, then walks by
 * translating _Player. Jumps and the dash push rigid bodies instead and leave their later steps to
 * timed routines. Each weapon method sets the mode flags, sprite, attack button and model
 * together, and the movement methods read isGun to pick the animation.
 */
#include "player/Player.h"

#include "ads/BigBanner.h"
#include "ads/RewardedVideoAdCaller.h"
#include "menus/ChangeCharacter.h"
#include "menus/SoundManager.h"
#include "platform/log.h"
#include "player/MaleeAttackFight.h"
#include "player/PlayerSoundsManager.h"

namespace ff {

namespace {
void show(const Ref<Object>& o, bool on) {
    if (o) o->setActive(on);
}
void playParticles(const Ref<ParticleSystem>& p) {
    if (p) p->play();
}
}  // namespace

void Player::awake() {
    instance = Ref<Player>(this);
    if (_playerAnimator) _playerAnimator->setBool("IsIdle", true);
}

void Player::update() {
    if (isDead) return;
    // Worked out afresh each frame, so an unset GroundCheck or no overlap within 0.2 units counts
    // as airborne. This must come before the jump key, because Jump chooses the ground or air jump
    // by it.
    grounded = false;
    if (GroundCheck) {
        Vec3 c = GroundCheck->transform().position();
        if (!physics2d::overlapCircleAll({c.x, c.y}, 0.2f, whatIsGround).empty()) grounded = true;
    }
    if (input::keyDown(Key::Space)) Jumping();
    if (!isMove) Move();
    if (input::keyDown(Key::F)) {
        log::message("fire");
        if (auto* attack = object().get<MaleeAttackFight>()) attack->fire();
    }
}

void Player::Move() {
    if (!isPlayerShoot) {
        // World space keeps +x pointing right even after Flip has yawed the root by 180°. At speed
        // 1 and maxSpeed 12.5, a 0.02 s frame moves 0.25 units.
        _Player->transform().translate({speed * maxSpeed * world().deltaTime(), 0, 0}, Space::World);
        isArcherFiring = false;
    }
    // A speed of 0 meets neither test, so a stopped fighter keeps its last facing.
    if ((speed > 0 && !FacingRight) || (speed < 0 && FacingRight)) Flip();
}

void Player::Flip() {
    bool wasRight = FacingRight;
    FacingRight = !FacingRight;
    _Player->transform().setEulerAngles(wasRight ? v_faceLeft : v_faceRight);
}

void Player::playState(const char* state) {
    if (!isDead) _playerAnimator->play(state);
}

void Player::btnMovements(int num) {
    speed = static_cast<float>(num);
    isgunRun = true;
    if (isGun) {
        _playerAnimator->setBool("GunIdle", false);
        playState("GunRunAnim");
    } else {
        _playerAnimator->setBool("IsIdle", false);
    }
}

void Player::stopMovement() {
    isgunRun = false;
    speed = 0;
    if (isGun)
        _playerAnimator->setBool("GunIdle", true);
    else
        _playerAnimator->setBool("IsIdle", true);
}

void Player::Jumping() {
    if (isDead) return;
    isJump = true;
    Jump(MovingController());
    isArcherFiring = false;
}

float Player::MovingController() { return joystick ? joystick->Horizontal() : 0.0f; }

void Player::Jump(float /*speedAxisX: the jump is purely vertical*/) {
    auto* body = _Player->get<Rigidbody2D>();
    if (!body) return;
    if (isJump && grounded) {
        isJump = false;
        // Scaling by mass makes jumpForce a change of velocity: with 20 and a mass of 3, the
        // impulse 60 / 3 adds 20 units/s.
        body->addImpulse({0, jumpForce * body->getMass()});
        startRoutine(delayforJump());
        if (_playerSound) _playerSound->playerSound(0);
        _playerAnimator->setTrigger("JumpPose1");
        isDoubleJump = true;
    } else if (isDoubleJump && !grounded) {
        isDoubleJump = false;
        // The current rise or fall is cleared first, so the air jump starts at 35 units/s upwards
        // whenever it is pressed; without this a fast fall would swallow most of it.
        body->setVelocity({0, 0});
        body->addImpulse({0, 35.0f * body->getMass()});
        startRoutine(delayforJump());
        if (_playerSound) _playerSound->playerSound(0);
        _playerAnimator->setTrigger("JumpPose1");
    }
}

Routine Player::delayforJump() {
    co_await wait(0.3f);
    if (smokeTrail) smokeTrail->stop();
    co_await wait(0.3f);
    // Landing is sampled once, 0.6 s after the jump: a fighter still in the air then gets no hit
    // effect or sound from this routine.
    if (grounded) {
        playParticles(groundHit);
        if (_playerSound) _playerSound->playerSound(1);
    }
    co_await wait(0.1f);
    playParticles(smokeTrail);
}

void Player::ShootPlayer() {
    if (isDead) return;
    isArcherFiring = false;
    // One dash at a time: a press before delayforbackIdle clears the flag, 0.3 s after the dash
    // began, is dropped.
    if (isPlayerShoot) return;
    // The dash impulse is deliberately not scaled by mass: the template's mass sets the dash speed.
    _playerRigid->addImpulse({FacingRight ? 40000.0f : -40000.0f, 0});
    _playerAnimator->setTrigger("ShootPose");
    isPlayerShoot = true;
    if (_playerSound) _playerSound->playerSoundpunch(0);
    startRoutine(delayforbackIdle());
}

Routine Player::delayforbackIdle() {
    co_await wait(0.25f);
    _playerAnimator->setTrigger("ShootPose2");
    // A kinematic body keeps its velocity, so the dash speed is zeroed before the switch; the body
    // then holds still for 0.05 s before walking is allowed again.
    _playerRigid->setVelocity({0, 0});
    _playerRigid->setKinematic(true);
    co_await wait(0.05f);
    isPlayerShoot = false;
    _playerRigid->setKinematic(false);
    if (isGun) _playerAnimator->setTrigger("SetGunIdle");
}

void Player::resetToIdle() {
    _playerAnimator->setBool("GunIdle", false);
    _playerAnimator->setBool("IsIdle", true);
    _playerAnimator->setTrigger("SetIdle");
}

void Player::showFightButton(int index) {
    // Hiding the whole row first leaves one button showing whichever mode came before; index must
    // be 0 to 3.
    for (auto& b : fightBtns) show(b, false);
    show(fightBtns[static_cast<size_t>(index)], true);
}

void Player::gun() {
    isGun = true;
    ischeckArcher = false;
    // btnMovements sets isgunRun with any weapon in hand, so taking the gun in mid-run goes
    // straight to the gun run.
    if (isgunRun) {
        _playerAnimator->setBool("GunIdle", false);
        playState("GunRunAnim");
    } else {
        _playerAnimator->setTrigger("SetGunIdle");
        _playerAnimator->setBool("GunIdle", true);
    }
    if (_WeaponspRender) _WeaponspRender->sprite = _weponsSpr[0];
    showFightButton(0);
    show(SwordWeapon, false);
    show(ArcherWeapon, false);
    show(GunWeapon, true);
    playParticles(swordAchievePart);
}

void Player::sword() {
    // Tested before isGun is cleared, so a fighter leaving the gun drops its gun pose first.
    if (isGun || !ischeckFree) resetToIdle();
    isGun = false;
    ischeckArcher = false;
    if (_WeaponspRender) _WeaponspRender->sprite = _weponsSpr[1];
    showFightButton(1);
    show(SwordWeapon, true);
    show(ArcherWeapon, false);
    show(GunWeapon, false);
    playParticles(swordAchievePart);
}

void Player::Archer() {
    if (isGun || !ischeckFree) resetToIdle();
    isGun = false;
    if (_WeaponspRender) _WeaponspRender->sprite = _weponsSpr[1];
    showFightButton(3);
    show(SwordWeapon, false);
    show(ArcherWeapon, true);
    show(GunWeapon, false);
    playParticles(swordAchievePart);
    ischeckArcher = true;
}

void Player::empty() {
    resetToIdle();
    if (_WeaponspRender) _WeaponspRender->sprite = Sprite{};
    showFightButton(2);
    show(SwordWeapon, false);
    show(GunWeapon, false);
    show(ArcherWeapon, false);
    ischeckArcher = false;
    isGun = false;
}

void Player::offpopup() {
    isMove = false;
    if (SoundManager::instance) SoundManager::instance->playerSound(2);
    show(ForSwordPop, false);
    show(PickObject, false);
    if (_playerCanvas) _playerCanvas->renderMode = CanvasMode::ScreenOverlay;
    if (ForSwordPop)
        if (auto* caller = ForSwordPop->get<RewardedVideoAdCaller>()) {
            // The popup is hidden, not destroyed, so these flags would carry over to its next
            // showing if they were not cleared.
            caller->isWeapon = false;
            caller->isHeart = false;
            caller->isGetPlayer = false;
            caller->isGunget = false;
            caller->isArcherget = false;
        }
    ChangeCharacter::_isplayerIngame = false;
    if (BigBanner::instance) BigBanner::instance->bannerBigBannerHide();
}

void Player::SkinsUpdated() {
    if (_changeSkin) {
        _changeSkin->setEnabled(false);
        _changeSkin->setEnabled(true);
    }
    if (!ischeckFree) {
        _playerAnimator->setBool("IsIdle", true);
        _playerAnimator->setTrigger("SetIdle");
    }
    playParticles(playerAchievePart);
    if (_playerCanvas) _playerCanvas->renderMode = CanvasMode::ScreenOverlay;
    if (watchVideoPopup)
        if (auto* caller = watchVideoPopup->get<RewardedVideoAdCaller>()) caller->isGetPlayer = false;
}

}  // namespace ff
