// The player template's parts, built one after another by buildPlayer (content/PlayerTemplate.cpp). The
// order of the calls is the order the objects are made in, which the scene's update order follows.
#pragma once

#include <array>

#include "platform/animation.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class ChangeCharacter;
class MaleeAttackFight;
class Player;
class PlayerAnimatorEvent;
class PlayerHealth;
class PlayerSoundsManager;
class Weapon;

namespace player_parts {

// How much larger than their bodies' natural size the characters are drawn (their models are scaled).
constexpr float kCharacterScale = 1.4f;

// The rigid body, its box and the ground check under the feet.
struct Body {
    Rigidbody2D* body = nullptr;
    Object* groundCheck = nullptr;
};
Body buildBody(World& w, Object& root);

// The body-part rig posed by the animator, with the skin switcher.
struct Model {
    Object* model = nullptr;
    RigRenderer* rig = nullptr;
    Animator* anim = nullptr;
    ChangeCharacter* skin = nullptr;
};
Model buildModel(World& w, Object& root);

// The weapons in the rig's hand and their firing points.
struct Weapons {
    SpriteRenderer* weaponSprite = nullptr;
    Object* sword = nullptr;
    Object* gun = nullptr;
    Object* bow = nullptr;
    Weapon* gunFiring = nullptr;
    Weapon* bowFiring = nullptr;
};
Weapons buildWeapons(World& w, Object& model);

// The melee hit point with its sparks and the three sword trails.
struct Melee {
    Object* attackPoint = nullptr;
    ParticleSystem* sparks = nullptr;
    std::array<Ref<Object>, 3> trails;
};
Melee buildMelee(World& w, Object& model);

// The fighter's own particle effects.
struct Effects {
    ParticleSystem* dust = nullptr;
    ParticleSystem* smokeTrail = nullptr;
    ParticleSystem* explode = nullptr;
    ParticleSystem* swordAchieve = nullptr;
    ParticleSystem* skinAchieve = nullptr;
    ParticleSystem* blood = nullptr;
    ParticleSystem* heal = nullptr;
    ParticleSystem* runDust = nullptr;  // movement effects (MoveEffects)
    ParticleSystem* landDust = nullptr;
    ParticleSystem* dashTrail = nullptr;
};
Effects buildEffects(World& w, Object& root);

// The audio source and the sound manager with the fighter's clips.
PlayerSoundsManager& buildSounds(Object& root);

// The on-screen controls and the counters and bars over the fight.
struct Hud {
    Object* controls = nullptr;
    std::array<Object*, 4> moveBtns{};   // left, right, jump, dash
    std::array<Object*, 4> fightBtns{};  // gun, sword, punch, bow
    Object* countBar = nullptr;
    Text* counter = nullptr;
    Object* healthFill = nullptr;
};
Hud buildHud(World& w, Object& root, Player& p, MaleeAttackFight& attack);

// The popup canvas with the pickup offer and the skin offer, both hidden.
struct Popups {
    Object* canvas = nullptr;
    Object* offer = nullptr;
    Object* skinOffer = nullptr;
};
Popups buildPopups(World& w, Object& root, Player& p, PlayerHealth& health);

// The revive offer on the popup canvas, shown by the health component at the first death.
Object& buildRevivePanel(World& w, Object& popups, Object& controls, Player& p, PlayerHealth& health);

}  // namespace player_parts
}  // namespace ff
