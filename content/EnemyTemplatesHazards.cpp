// The hazards that share levels with the enemies: deadly zones, short-lived damage objects and lifts.
#include <string>

#include "content/Build.h"
#include "content/EnemyTemplates.h"
#include "enemies/DamageByObjects.h"
#include "enemies/GiveDamage.h"
#include "enemies/LifterMovementScript.h"
#include "platform/physics2d.h"
#include "platform/render.h"

namespace ff {

Object& buildDeadlyZone(World& w, std::string name, Vec2 centre, Vec2 size, bool drawSpikes) {
    Object& o = build::object(w, std::move(name), nullptr, {centre.x, centre.y, 0});
    auto& box = o.add<BoxCollider2D>();
    box.size = size;
    // A trigger reports overlaps without blocking, so bodies enter the zone instead of coming to
    // rest on top of it.
    box.isTrigger = true;
    o.add<GiveDamage>();
    // With drawSpikes false the object keeps its trigger and GiveDamage but has no sprite: an
    // invisible zone of the same size.
    if (drawSpikes) {
        auto& sr = o.add<SpriteRenderer>();
        sr.sprite = Sprite{"world/spikes"};
        sr.size = size;
        sr.sortingOrder = 2;
    }
    return o;
}

Object& buildDamageObject(World& w, std::string name, Transform* parent, Vec3 localPos, float radius, int damage) {
    Object& o = build::object(w, std::move(name), parent, localPos);
    auto& circle = o.add<CircleCollider2D>();
    circle.radius = radius;
    circle.isTrigger = true;
    o.add<DamageByObjects>().damage = damage;
    // The object is returned switched off, so whoever holds it must activate it before its trigger
    // can touch anything.
    o.setActive(false);
    return o;
}

Object& buildLift(World& w, std::string name, Vec2 centre, Vec2 size, Vec3 travel, float legSeconds, float delay) {
    Object& o = build::object(w, std::move(name), nullptr, {centre.x, centre.y, 0});
    o.setLayer(layers::define("IsGrounded"));
    auto& body = o.add<Rigidbody2D>();
    // Kinematic, so neither gravity nor a rider's weight moves the lift off its path.
    body.bodyType = BodyType::Kinematic;
    auto& box = o.add<BoxCollider2D>();
    box.size = size;
    box.friction = 0.0f;
    auto& sr = o.add<SpriteRenderer>();
    sr.sprite = Sprite{"world/lift"};
    sr.size = size;
    sr.sortingOrder = 1;
    auto& lift = o.add<LifterMovementScript>();
    // EndPoint is a position, not an offset: a lift centred at (10, 2) with travel (0, 4, 0) ends
    // at (10, 6, 0).
    lift.EndPoint = o.transform().localPosition() + travel;
    lift.Time = legSeconds;
    lift.Delay = delay;
    return o;
}

}  // namespace ff
