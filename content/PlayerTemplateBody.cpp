// The player template's body, model, weapons and melee parts.
#include <string>

#include "content/Build.h"
#include "content/PlayerTemplateParts.h"
#include "content/SkinCatalogue.h"
#include "menus/ChangeCharacter.h"
#include "player/Weapon.h"

namespace ff::player_parts {

// Where the weapons sit: each where the rig's hand is in the rest pose, turned like the forearm there.
constexpr Vec3 kHand{0.174f, 0.757f, 0};
constexpr float kForearmAtRest = 20;

Body buildBody(World& w, Object& root) {
    Body b;
    // Feet at the object's origin. The mass makes the 40000 dash impulse a 40 units/s burst, well under
    // the solver's speed cap.
    auto& body = root.add<Rigidbody2D>();
    body.mass = 1000.0f;
    // Three times the world's pull: the fixed 35 units/s air jump then rises under 7 units (12 over
    // the ground after a full jump) and the fighter is back on the ground in about 1.3 s.
    body.gravityScale = 3.0f;
    body.freezeRotation = true;
    b.body = &body;
    auto& box = root.add<BoxCollider2D>();
    box.size = {0.9f, 1.9f};
    box.offset = {0, 0.95f};
    box.friction = 0.0f;
    b.groundCheck = &build::object(w, "GroundCheck", &root.transform(), {0, 0, 0});
    return b;
}

Model buildModel(World& w, Object& root) {
    Model m;
    // Animation events land on the model's behaviours.
    Object& model = build::object(w, "Model", &root.transform());
    model.transform().setLocalScale({kCharacterScale, kCharacterScale, kCharacterScale});
    m.model = &model;
    auto& rig = model.add<RigRenderer>();
    rig.rig = "fighter";
    rig.height = 2.0f;
    rig.sortingOrder = 10;
    m.rig = &rig;
    auto& anim = model.add<Animator>();
    anim.controllerName = "player";
    m.anim = &anim;
    auto& skin = model.add<ChangeCharacter>();
    skin.playerBody = Ref<RigRenderer>(rig);
    skin._playerSkins = &fighterSkinCatalogue();
    m.skin = &skin;
    return m;
}

namespace {

// A weapon sprite in the hand; it follows the hand as the animations move it. Sizes are the art's at the
// rig's scale (2 units tall / 3.465 rig units).
SpriteRenderer& held(World& w, Object& model, const char* name, Vec2 size, const char* sprite, int order) {
    SpriteRenderer& s = build::sprite(w, name, &model.transform(), kHand, size, sprite, order);
    s.socket = "hand";
    s.transform().setLocalEulerAngles({0, 0, kForearmAtRest});
    return s;
}

// A firing component where the muzzle or the nock is while aiming, turned so that its up axis (the
// flight of what it spawns) points ahead of the fighter; as a child of its weapon it is active, and its
// cooldown runs, only in that weapon's mode.
Weapon& firing(World& w, Object& model, Object& weapon, const char* name, Vec3 inModel) {
    Object& o = build::object(w, name, &weapon.transform());
    o.transform().setLocalPosition(weapon.transform().inverseTransformPoint(model.transform().transformPoint(inModel)));
    o.transform().setLocalEulerAngles({0, 0, -90 - kForearmAtRest});
    return o.add<Weapon>();
}

}  // namespace

Weapons buildWeapons(World& w, Object& model) {
    Weapons k;
    // The weapon sprite shows a gun or a sword; its box fits either.
    k.weaponSprite = &held(w, model, "WeaponSprite", {0.99f, 0.485f}, "", 12);
    k.sword = &held(w, model, "SwordWeapon", {0.99f, 0.277f}, "weapon/sword", 11).object();
    k.gun = &held(w, model, "GunWeapon", {0.716f, 0.485f}, "weapon/gun", 11).object();
    k.bow = &held(w, model, "ArcherWeapon", {0.416f, 1.016f}, "weapon/bow", 11).object();
    k.sword->setActive(false);
    k.gun->setActive(false);
    k.bow->setActive(false);
    auto& gun = firing(w, model, *k.gun, "GunFiring", {1.0f, 1.22f, 0});
    gun.projectile = "Bullet";
    gun.shotEffect = "GunFlash";
    gun.startTimeBtwShots = 0.3f;
    k.gunFiring = &gun;
    auto& bow = firing(w, model, *k.bow, "BowFiring", {0.8f, 1.25f, 0});
    bow.projectile = "Arrow";
    bow.shotEffect = "BowFlash";
    bow.startTimeBtwShots = 0.5f;
    bow.isArcher = true;
    k.bowFiring = &bow;
    return k;
}

Melee buildMelee(World& w, Object& model) {
    Melee m;
    // The hit circle sits just in front of the fists; it turns with the character. In the model's
    // scaled space, low enough that the circle still reaches a crab's back (0.9 units high).
    Object& attackPoint = build::object(w, "AttackPoint", &model.transform(), {0.75f, 0.8f, 0});
    m.attackPoint = &attackPoint;
    m.sparks =
        &build::particles(w, "HitPart", &attackPoint.transform(), {}, "fx/hit", {1, 0.95f, 0.6f, 1}, 14, 4.5f, 0.3f);
    // One trail per swing, lit by the swing animations' events.
    const Vec3 trailPos[] = {{0.7f, 1.2f, 0}, {0.8f, 0.9f, 0}, {0.6f, 1.5f, 0}};
    for (int i = 0; i < 3; ++i) {
        Object& t = build::sprite(w, "SwordTrail" + std::to_string(i + 1), &model.transform(), trailPos[i],
                                  {1.6f - 0.2f * static_cast<float>(i), 0.5f}, "fx/glow", 13)
                        .object();
        t.get<SpriteRenderer>()->color = {0.75f, 0.9f, 1, 0.8f};
        t.setActive(false);
        m.trails[static_cast<size_t>(i)] = Ref<Object>(t);
    }
    return m;
}

}  // namespace ff::player_parts
