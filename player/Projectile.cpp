#include "player/Projectile.h"

#include "platform/log.h"
#include "platform/physics2d.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSoundsManager.h"

namespace ff {

namespace {
constexpr float kStartInside = 0.01f;  // the probe's start, as a small circle
}

void Projectile::start() { invoke("DestroyProjectile", lifeTime); }

void Projectile::update() {
    if (gone_) return;
    Transform& t = transform();
    const Vec3 up = t.rotation().rotate({0, 1, 0});
    const Vec3 at = t.position();
    // A ray cast does not report a collider it starts in, so one shot from inside an enemy (point-blank)
    // would pass through it: at the first probe such a collider is the first one hit. Later probes start
    // where the previous one looked ahead.
    Collider2D* first = probed_ ? nullptr : physics2d::overlapCircle(at.xy(), kStartInside, whatIsSolid);
    probed_ = true;
    if (!first) first = physics2d::raycast(at.xy(), up.xy(), distance, whatIsSolid).collider;
    if (first) {
        Object& other = first->object();
        const bool enemy = other.compareTag("Enemy");
        if (isArcher) {
            if (enemy && !isHit) strike(other);
        } else {
            if (isbullet && enemy) {
                t.setParent(&other.transform());
                if (auto* health = other.get<PlayerHealth>()) health->takeDamage(static_cast<float>(damage));
            }
            DestroyProjectile();
            return;
        }
    }
    if (!isArcher) t.translate({0, speed * world().deltaTime(), 0}, Space::Self);
}

void Projectile::strike(Object& enemy) {
    transform().setParent(&enemy.transform());  // sticks and rides with the enemy
    isHit = true;
    if (auto* health = enemy.get<PlayerHealth>())
        health->takeDamage(static_cast<float>(damage));
    else
        log::message("Projectile on '" + object().name() + "': the enemy '" + enemy.name() + "' has no PlayerHealth");
    if (auto* sounds = enemy.get<PlayerSoundsManager>()) sounds->playerSound(3);
    getAttach();
}

void Projectile::getAttach() {
    if (IsOnce) return;
    if (!destroyEffect.empty()) world().instantiate(destroyEffect, transform().position());
    isStop = true;
    IsOnce = true;
}

void Projectile::DestroyProjectile() {
    if (gone_) return;
    gone_ = true;
    if (!isArcher && !destroyEffect.empty()) world().instantiate(destroyEffect, transform().position());
    world().destroy(object());
}

}  // namespace ff
