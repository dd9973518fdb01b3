// The player character's controller: walking, facing, jump and air jump, the forward dash, and the four
// weapon modes (unarmed, sword, gun, archer), each with its weapon model, sprite and attack button.
#pragma once

#include <array>
#include <vector>

#include "platform/animation.h"
#include "platform/input.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class PlayerSoundsManager;
class ChangeCharacter;
class MaleeAttackFight;

class Player : public Behaviour {
public:
    // Scene data of the player template, in declaration order.
    Ref<Object> _Player;       // root: moved by walking, turned by Flip, its body takes the jumps
    Ref<Object> PlayerCanvas;  // on-screen controls; hidden by the exit door on a win
    Ref<Object> ForSwordPop;   // pickup offer popup; carries a RewardedVideoAdCaller
    Ref<Object> PickObject;    // the pickup on offer; set by the pickup trigger
    Ref<Object> SwordWeapon, GunWeapon, ArcherWeapon;
    std::array<Ref<Object>, 4> fightBtns;  // [0] gun, [1] sword, [2] unarmed, [3] archer
    std::vector<Ref<Object>> moveBtns;
    Ref<Joystick> joystick;
    Ref<PlayerSoundsManager> _playerSound;
    Ref<ChangeCharacter> _changeSkin;
    float maxSpeed = 12.5f;  // world units per second
    bool FacingRight = true;
    float jumpForce = 20.0f;  // upward speed added by the first jump, units per second
    bool isJump = false;
    bool isPlayerShoot = false;  // the dash is running; walking does not translate meanwhile
    float speed = 0;             // held walking direction: +1, -1 or 0
    bool isGun = false;
    bool isDead = false;
    bool isMove = false;  // walking locked
    bool isDoubleJump = false;
    bool ischeckFree = false;
    bool ischeckArcher = false;
    bool isArcherFiring = false;
    bool isgunRun = false;
    Ref<ParticleSystem> groundHit, smokeTrail, playerExplode, swordAchievePart, playerAchievePart;
    Ref<Text> _enemiesCounter;
    Ref<Object> GroundCheck;
    uint32_t whatIsGround = 0;
    Ref<Animator> _playerAnimator;
    Ref<Rigidbody2D> _playerRigid;
    std::array<Sprite, 2> _weponsSpr;  // [0] gun, [1] sword (also shown in archer mode)
    Ref<SpriteRenderer> _WeaponspRender;
    Ref<Canvas> _playerCanvas;
    Ref<Object> watchVideoPopup;
    Ref<Object> enemycountBar;

    static inline Ref<Player> instance;
    static inline bool grounded = false;
    static inline int32_t _skinSelectedNum = 0;

    void btnMovements(int num);
    void stopMovement();
    void Jumping();
    void ShootPlayer();
    void gun();
    void sword();
    void Archer();
    void empty();
    void offpopup();
    void SkinsUpdated();

    void awake() override;
    void update() override;

    FF_METHODS(FF_METHOD_INT(Player, btnMovements), FF_METHOD(Player, stopMovement), FF_METHOD(Player, Jumping),
               FF_METHOD(Player, ShootPlayer), FF_METHOD(Player, gun), FF_METHOD(Player, sword),
               FF_METHOD(Player, Archer), FF_METHOD(Player, empty), FF_METHOD(Player, offpopup),
               FF_METHOD(Player, SkinsUpdated))

private:
    void Move();
    void Flip();
    void Jump(float speedAxisX);
    float MovingController();
    void resetToIdle();
    // Plays a state directly, unless the fighter is dead: nothing takes a dead body out of "Dead".
    void playState(const char* state);
    void showFightButton(int index);
    Routine delayforJump();
    Routine delayforbackIdle();

    Vec3 v_faceRight{0, 0, 0};
    Vec3 v_faceLeft{0, 180, 0};
};

}  // namespace ff
