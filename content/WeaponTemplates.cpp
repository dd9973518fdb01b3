/*
 * Each builder here creates one spawnable object in code, and registerWeaponTemplates ties it to
 * the name it is instantiated by. A projectile names its hit effect as a string in destroyEffect,
 * so that string has to match a registered name. Bullets and arrows share Projectile but get their
 * motion differently, while the flash and hit builders are reused with other pictures, sizes and
 * colours.
 */
#include "content/WeaponTemplates.h"

#include "content/Build.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "player/ArrowFollowEnemies.h"
#include "player/DestroyAllEffect.h"
#include "player/Projectile.h"
#include "player/ShotEffectScript.h"

namespace ff {

namespace {

// The sprites are drawn pointing right; turned a quarter left they point along the object's up axis.
void pointingUp(World& w, Object& root, const char* sprite, Vec2 size) {
    // Only the child sprite is turned, so the root's rotation remains the flight direction.
    SpriteRenderer& s = build::sprite(w, "Sprite", &root.transform(), {}, size, sprite, 14);
    s.transform().setLocalEulerAngles({0, 0, 90});
}

Object& buildBullet(World& w) {
    Object& root = build::object(w, "Bullet");
    pointingUp(w, root, "weapon/bullet", {0.64f, 0.28f});
    auto& p = root.add<Projectile>();
    p.speed = kBulletSpeed;
    // At 30 units/s this gives a reach of about 45 units.
    p.lifeTime = 1.5f;
    p.distance = 0.6f;  // more than the 0.5 units it flies in a 60 Hz frame
    p.damage = kBulletDamage;
    // Ground is in the mask as well as enemies, so a wall stops a bullet; the arrow's mask leaves
    // ground out.
    p.whatIsSolid = layers::mask({"Enemy", "IsGrounded"});
    p.destroyEffect = "BulletHit";
    p.isbullet = true;
    return root;
}

Object& buildArrow(World& w) {
    Object& root = build::object(w, "Arrow");
    pointingUp(w, root, "weapon/arrow", {1.16f, 0.26f});
    auto& p = root.add<Projectile>();
    p.lifeTime = 3.0f;
    // At 16 units/s an arrow covers about 0.27 units in a 60 Hz frame, well inside this probe.
    p.distance = 0.6f;
    p.damage = kArrowDamage;
    p.whatIsSolid = layers::mask({"Enemy"});
    p.destroyEffect = "ArrowHit";
    p.isArcher = true;
    // The arrow's speed is set here and not on its Projectile, and the follower gets a reference
    // to that Projectile to work with it.
    auto& follow = root.add<ArrowFollowEnemies>();
    follow.speed = kArrowSpeed;
    follow._projectile = Ref<Projectile>(p);
    return root;
}

// A muzzle effect with one variant per facing, both hidden until ShotEffectScript picks one.
Object& buildFlash(World& w, const char* name, const char* sprite, Vec2 size, Color color) {
    Object& root = build::object(w, name);
    auto& shot = root.add<ShotEffectScript>();
    for (int side = 0; side < 2; ++side) {
        SpriteRenderer& s = build::sprite(w, side == 0 ? "Right" : "Left", &root.transform(), {}, size, sprite, 15);
        s.color = color;
        // Facing left: the same picture turned about the vertical axis, pointing back from the muzzle.
        if (side == 1) s.transform().setLocalEulerAngles({0, 180, 0});
        // Side 0 becomes effect1 and side 1 effect2; swapping them would show the flash for the
        // wrong facing.
        s.object().setActive(false);
        (side == 0 ? shot.effect1 : shot.effect2) = Ref<Object>(s.object());
    }
    root.add<DestroyAllEffect>();
    return root;
}

Object& buildHit(World& w, const char* name, float size, Color color, int sparks) {
    Object& root = build::object(w, name);
    build::sprite(w, "Flash", &root.transform(), {}, {size, size}, "fx/hit", 16).color = color;
    auto& burst = build::particles(w, "Sparks", &root.transform(), {}, "fx/spark", color, sparks, 4.0f, 0.22f);
    burst.size = 0.18f;
    // Nothing here starts the burst by hand, so it has to play as soon as the effect appears.
    burst.playOnAwake = true;
    root.add<DestroyAllEffect>();
    return root;
}

}  // namespace

// Must run before anything instantiates these names.
void registerWeaponTemplates() {
    registerTemplate("Bullet", buildBullet);
    registerTemplate("Arrow", buildArrow);
    registerTemplate("GunFlash", [](World& w) -> Object& {
        return buildFlash(w, "GunFlash", "fx/muzzle", {0.9f, 0.6f}, {});
    });
    registerTemplate("BowFlash", [](World& w) -> Object& {
        return buildFlash(w, "BowFlash", "fx/glow", {0.6f, 0.6f}, {0.8f, 1, 0.7f, 0.8f});
    });
    registerTemplate("BulletHit", [](World& w) -> Object& {
        return buildHit(w, "BulletHit", 0.7f, {1, 0.85f, 0.5f, 1}, 8);
    });
    registerTemplate("ArrowHit", [](World& w) -> Object& {
        return buildHit(w, "ArrowHit", 0.9f, {1, 1, 0.8f, 1}, 10);
    });
}

}  // namespace ff
