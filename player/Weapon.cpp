/*
 * Turns a firing request into one shot once the cooldown allows it: effect, projectile, then the
 * arrow's target or the gun's sound. update() runs the whole sequence, and aimArrow() passes its
 * result to the arrow's ArrowFollowEnemies through targetPoint and isEmpty. A request made during
 * the cooldown stays armed until it ends, and several requests before a shot still give a single
 * one.
 */
#include "player/Weapon.h"

#include <cmath>

#include "enemies/EnemyAI_Movement.h"
#include "level/EnemyCountManager.h"
#include "platform/log.h"
#include "player/ArrowFollowEnemies.h"
#include "player/Player.h"
#include "player/PlayerSoundsManager.h"

namespace ff {

void Weapon::update() {
    // The update that brings the timer to zero or below still returns, so the shot waits for the
    // next one. With 0.3 s of cooldown and frames of 0.125 s the timer goes 0.175, 0.05, -0.075,
    // and the fourth update can fire.
    if (timeBtwShots > 0) {
        timeBtwShots -= world().deltaTime();
        return;
    }
    if (!ischeckFire) return;

    Object& from = shotPoint ? *shotPoint : object();
    const Vec3 at = from.transform().position();
    if (!shotEffect.empty()) world().instantiate(shotEffect, at);
    Object* shot = projectile.empty() ? nullptr : world().instantiate(projectile, at, transform().rotation());
    if (isArcher) {
        Arrow = Ref<Object>(shot);
        if (shot) aimArrow(*shot, transform().position().x);
    }
    // Reached even when no projectile was spawned: an empty template still costs the cooldown and
    // uses up the request.
    timeBtwShots = startTimeBtwShots;
    if (!isArcher && playerSoundMan) playerSoundMan->playerSound(2);
    ischeckFire = false;
}

void Weapon::aimArrow(Object& arrow, float weaponX) const {
    auto* follow = arrow.get<ArrowFollowEnemies>();
    if (!follow) {
        log::message("Weapon on '" + object().name() + "': the arrow '" + arrow.name() + "' has no ArrowFollowEnemies");
        return;
    }
    // The living enemy farthest away horizontally; ties keep the earlier one, and with none alive the
    // first entry stands (its death makes the arrow fly straight).
    EnemyAI_Movement* chosen = nullptr;
    if (EnemyCountManager* count = EnemyCountManager::instance.get()) {
        const auto& list = count->_EnemiesList;
        if (!list.empty()) chosen = list.front().get();
        float best = 0;
        for (const Ref<EnemyAI_Movement>& e : list) {
            EnemyAI_Movement* enemy = e.get();
            if (!enemy) continue;  // removed from the scene since the list was made
            float d = std::fabs(enemy->transform().position().x - weaponX);
            if (!enemy->isDead && d > best) {
                chosen = enemy;
                best = d;
            }
        }
    }
    // The side is tested only after the choice. With the weapon at x 2 and living enemies at 5 and
    // -6, the distances are 3 and 8, so the one at -6 is chosen; for a character facing right it
    // is not ahead, and the arrow gets no target.
    const bool facingRight = _player ? _player->FacingRight : true;
    const float ex = chosen ? chosen->transform().position().x : weaponX;
    const bool ahead = chosen && (facingRight ? ex > weaponX : ex < weaponX);
    if (ahead) {
        follow->targetPoint = Ref<Object>(chosen->object());
        follow->isEmpty = false;
    } else {
        follow->isEmpty = true;
    }
}

}  // namespace ff
