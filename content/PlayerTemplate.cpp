// The player template: the fighter's body, model, weapons, effects, on-screen controls and popups, built
// part by part (content/PlayerTemplate*.cpp) and then wired to each other here.
#include "content/PlayerTemplate.h"

#include "content/Build.h"
#include "content/PlayerTemplateParts.h"
#include "menus/ChangeCharacter.h"
#include "player/HitFeedback.h"
#include "player/MaleeAttackFight.h"
#include "player/MoveEffects.h"
#include "player/Player.h"
#include "player/PlayerAnimatorEvent.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSoundsManager.h"
#include "player/Weapon.h"

namespace ff {

namespace {

using namespace player_parts;

// Everything buildPlayer makes, for the wiring.
struct Parts {
    // These pointers own nothing: the objects live in the world, and this struct lasts only as
    // long as buildPlayer. Links that must outlive it are stored in the scripts as Refs.
    Object* root;
    Body body;
    Model model;
    Weapons weapons;
    Melee melee;
    Effects effects;
    PlayerSoundsManager* sounds;
    MaleeAttackFight* attack;
    Player* player;
    PlayerHealth* health;
    PlayerAnimatorEvent* events;
    Hud hud;
    Popups popups;
};

// Runs once all the parts exist, because it dereferences them without a check: a part left null
// would fail here and not later in play. Its values are set on the component after construction,
// so they override the defaults in Player.
void wirePlayer(const Parts& k) {
    Player& p = *k.player;
    p._Player = Ref<Object>(*k.root);
    p.PlayerCanvas = Ref<Object>(*k.hud.controls);
    p.ForSwordPop = Ref<Object>(*k.popups.offer);
    p.SwordWeapon = Ref<Object>(*k.weapons.sword);
    p.GunWeapon = Ref<Object>(*k.weapons.gun);
    p.ArcherWeapon = Ref<Object>(*k.weapons.bow);
    // Written into slots that Player already has, not appended, so it needs at least as many slots
    // as the controls have fight buttons. The order is kept, and wireAttack relies on the same
    // order.
    for (size_t i = 0; i < k.hud.fightBtns.size(); ++i) p.fightBtns[i] = Ref<Object>(*k.hud.fightBtns[i]);
    // Every control that moves the fighter: a confirmed loss hides them all.
    p.moveBtns.clear();
    // The list was emptied just before, so it ends up with exactly the controls buildHud reports
    // as moving the fighter.
    for (Object* b : k.hud.moveBtns) p.moveBtns.emplace_back(*b);
    p._playerSound = Ref<PlayerSoundsManager>(*k.sounds);
    p._changeSkin = Ref<ChangeCharacter>(*k.model.skin);
    p.maxSpeed = 12.5f;
    p.jumpForce = 30.0f;  // a 5 unit jump at three times the world's pull: the low platforms in one
    p.groundHit = Ref<ParticleSystem>(*k.effects.dust);
    p.smokeTrail = Ref<ParticleSystem>(*k.effects.smokeTrail);
    p.playerExplode = Ref<ParticleSystem>(*k.effects.explode);
    p.swordAchievePart = Ref<ParticleSystem>(*k.effects.swordAchieve);
    p.playerAchievePart = Ref<ParticleSystem>(*k.effects.skinAchieve);
    p._enemiesCounter = Ref<Text>(*k.hud.counter);
    p.GroundCheck = Ref<Object>(*k.body.groundCheck);
    p.whatIsGround = layers::mask({"IsGrounded"});
    p._playerAnimator = Ref<Animator>(*k.model.anim);
    p._playerRigid = Ref<Rigidbody2D>(*k.body.body);
    // The position in this list is what identifies a picture: 0 is the gun, 1 the sword.
    // Reordering it would swap what the weapon renderer can be given.
    p._weponsSpr = {Sprite{"weapon/gun"}, Sprite{"weapon/sword"}};
    p._WeaponspRender = Ref<SpriteRenderer>(*k.weapons.weaponSprite);
    // The popups' canvas object must carry a Canvas component, since the result of get is
    // dereferenced at once.
    p._playerCanvas = Ref<Canvas>(*k.popups.canvas->get<Canvas>());
    p.watchVideoPopup = Ref<Object>(*k.popups.skinOffer);
    p.enemycountBar = Ref<Object>(*k.hud.countBar);
}

// Besides the attack script this finishes the two firing weapons, which were built before the
// player script existed and so could not be given it then. The gun also receives the sound
// manager; the bow gets only the player.
void wireAttack(const Parts& k) {
    MaleeAttackFight& attack = *k.attack;
    attack.anim = Ref<Animator>(*k.model.anim);
    k.weapons.gunFiring->playerSoundMan = Ref<PlayerSoundsManager>(*k.sounds);
    k.weapons.gunFiring->_player = Ref<Player>(*k.player);
    k.weapons.bowFiring->_player = Ref<Player>(*k.player);
    attack._playerWeapon = Ref<Weapon>(*k.weapons.gunFiring);
    attack._playerWeapon2 = Ref<Weapon>(*k.weapons.bowFiring);
    attack._player = Ref<Player>(*k.player);
    attack._playerSound = Ref<PlayerSoundsManager>(*k.sounds);
    attack.AttackPoint = Ref<Object>(*k.melee.attackPoint);
    attack._attackRange = 0.6f;
    // Defined before the mask is made, so the name is known even if the player is built before
    // anything else has used that layer.
    layers::define("Enemy");
    attack.enemyLayer = layers::mask({"Enemy"});
    attack.hitPart = Ref<ParticleSystem>(*k.melee.sparks);
    attack._playerEvent = Ref<PlayerAnimatorEvent>(*k.events);
    // The fight buttons are picked by position: 2 is the plain melee button and 1 the sword
    // button. A change to the order in which buildHud lists them has to be matched here.
    attack.maleeAtcBtn = Ref<Button>(k.hud.fightBtns[2]->get<Button>());
    attack.swordAtcBtn = Ref<Button>(k.hud.fightBtns[1]->get<Button>());
}

// Connects health to what displays it: the fill image of the bar, the animator, and the blood and
// heal effects. The revive panel is missing from this list because it is built later, from parts
// that include this script.
void wireHealth(const Parts& k) {
    PlayerHealth& health = *k.health;
    health.player = Ref<Object>(*k.root);
    health._HealthBarUI = Ref<Image>(k.hud.healthFill->get<Image>());
    health._playerAnim = Ref<Animator>(*k.model.anim);
    health._playerBloodpart = Ref<ParticleSystem>(*k.effects.blood);
    health.healPart = Ref<ParticleSystem>(*k.effects.heal);
}

}  // namespace

// The order follows the dependencies. Weapons and melee hang on the model, so the model comes
// first; the controls need the player and attack scripts, and the popups need the health script,
// so those are added before them. Wiring follows when everything exists, and the revive panel
// comes last because it takes the popup canvas, the controls and both scripts.
Object& buildPlayer(World& w) {
    // The braces set every pointer to null, so a part not built yet is null rather than an
    // arbitrary address.
    Parts k{};
    Object& root = build::object(w, "Player");
    k.root = &root;
    root.setTag("Player");
    root.setLayer(layers::define("Player"));

    k.body = buildBody(w, root);
    k.model = buildModel(w, root);
    k.weapons = buildWeapons(w, *k.model.model);
    k.melee = buildMelee(w, *k.model.model);
    k.effects = buildEffects(w, root);
    k.sounds = &buildSounds(root);

    k.attack = &root.add<MaleeAttackFight>();
    k.player = &root.add<Player>();
    k.health = &root.add<PlayerHealth>();
    k.attack->hitStop = 0.066f;  // four frames at 60 Hz
    // Hit feedback and movement effects are wired on the spot, since all they refer to has been
    // built by now. They aren't kept in Parts because no later step needs them.
    auto& feedback = root.add<HitFeedback>();
    feedback.health = Ref<PlayerHealth>(*k.health);
    feedback.rig = Ref<RigRenderer>(*k.model.rig);
    auto& moves = root.add<MoveEffects>();
    moves.player = Ref<Player>(*k.player);
    moves.body = Ref<Rigidbody2D>(*k.body.body);
    moves.runDust = Ref<ParticleSystem>(*k.effects.runDust);
    moves.landDust = Ref<ParticleSystem>(*k.effects.landDust);
    moves.dashTrail = Ref<ParticleSystem>(*k.effects.dashTrail);

    // The model's animation events (hit frames, footsteps, trails, bow release) land here.
    auto& events = k.model.model->add<PlayerAnimatorEvent>();
    events._playerAnimator = Ref<Animator>(*k.model.anim);
    events.playersound = Ref<PlayerSoundsManager>(*k.sounds);
    events._playerAttack = Ref<MaleeAttackFight>(*k.attack);
    events.swordpart = k.melee.trails;
    // Stored for wireAttack, which gives the attack script its way back to this one; the two refer
    // to each other, so one of the links has to be set afterwards.
    k.events = &events;

    k.hud = buildHud(w, root, *k.player, *k.attack);
    k.popups = buildPopups(w, root, *k.player, *k.health);

    wirePlayer(k);
    wireAttack(k);
    wireHealth(k);
    // The panel is built under the popups' canvas and given the controls, the player and the
    // health script. By this point those scripts are fully wired, and health receives the handle
    // as its final link.
    k.health->RevivePanel = Ref<Object>(buildRevivePanel(w, *k.popups.canvas, *k.hud.controls, *k.player, *k.health));
    return root;
}

}  // namespace ff
