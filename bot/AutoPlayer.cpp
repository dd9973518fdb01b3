#include "bot/AutoPlayer.h"

#include <cmath>
#include <limits>

#include "enemies/EnemyAI_Movement.h"
#include "level/FinishingDoorScript.h"
#include "platform/physics2d.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

namespace ff {

namespace {

constexpr float kReach = 1.6f;         // close enough to land a punch or a slash
constexpr float kShotReach = 7.0f;     // the gun and the bow hit from afar
constexpr float kShotKeepOff = 3.5f;   // ... so stay out of the enemy's reach
constexpr double kAttackEvery = 0.28;  // about a combo step
constexpr double kJumpEvery = 0.45;    // a jump and, on the way up, the air jump

bool alive(const EnemyAI_Movement& ai) {
    if (ai.isDead || !ai.object().activeInHierarchy() || ai.object().isDestroying()) return false;
    auto* health = ai.object().get<PlayerHealth>();
    return !health || health->currentHealth > 0;
}

bool shown(World& world, const char* name) {
    Object* o = *name ? world.find(name) : nullptr;
    return o && o->activeInHierarchy();
}

}  // namespace

void AutoPlayer::hold(InputDevices& dev, int dir) {
    if (dir == held_) return;
    if (held_ != 0) dev.key(held_ > 0 ? Key::Right : Key::Left, false);
    held_ = dir;
    if (dir != 0) dev.key(dir > 0 ? Key::Right : Key::Left, true);
}

void AutoPlayer::jump(InputDevices& dev) {
    // The on-screen jump button, or the jump key where none is shown.
    if (!dev.tap("JumpBtn")) {
        dev.key(Key::Space, true);
        dev.key(Key::Space, false);
    }
}

bool AutoPlayer::tapButton(InputDevices& dev, const char* name) { return dev.tap(name); }

void AutoPlayer::apply(World& world, float frameSeconds) {
    InputDevices* dev = input::devices();
    if (!dev) return;
    const double now = world.time() + frameSeconds;

    // Panels first: a win goes on to the next level; a pickup's offer is taken or closed.
    if (now >= nextClick_) {
        const char* offer = options_.acceptOffers ? "OfferVideoBtn" : "OfferClose";
        const char* revive = options_.acceptOffers ? "ReviveBtn" : "";
        for (const char* name : {"NextBtn", offer, revive}) {
            if (shown(world, name) && tapButton(*dev, name)) {
                hold(*dev, 0);
                nextClick_ = now + 0.5;
                return;
            }
        }
    }

    Player* player = Player::instance.get();
    if (!player || player->isDead || !player->object().activeInHierarchy()) {
        hold(*dev, 0);
        return;
    }
    Object& body = player->_Player ? *player->_Player : player->object();
    const Vec3 at = body.transform().position();

    // The nearest living enemy, else the door.
    Object* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (EnemyAI_Movement* ai : world.findObjectsOfType<EnemyAI_Movement>()) {
        if (!alive(*ai)) continue;
        Vec3 p = ai->object().transform().position();
        float d = std::fabs(p.x - at.x) + 0.5f * std::fabs(p.y - at.y);
        if (d < best) best = d, target = &ai->object();
    }
    bool fighting = target != nullptr;
    if (!target && FinishingDoorScript::instance) target = &FinishingDoorScript::instance->object();
    if (!target) {
        hold(*dev, 0);
        return;
    }
    const Vec3 goal = target->transform().position();
    const float dx = goal.x - at.x;
    const int toward = dx >= 0 ? 1 : -1;

    const bool shooting = player->isGun || player->ischeckArcher;
    const float reach = shooting ? kShotReach : kReach;
    if (fighting && shooting && std::fabs(dx) < kShotKeepOff && std::fabs(goal.y - at.y) < 2.0f) {
        hold(*dev, -toward);  // too close to shoot safely: step back
        lastX_ = at.x;
        return;
    }
    if (fighting && std::fabs(dx) < reach && std::fabs(goal.y - at.y) < 2.0f) {
        // Face the enemy, stand and hit.
        if (player->FacingRight != (toward > 0)) {
            hold(*dev, toward);
        } else {
            hold(*dev, 0);
            if (now >= nextAttack_) {
                dev->key(Key::J, true);
                dev->key(Key::J, false);
                nextAttack_ = now + kAttackEvery;
            }
        }
        stuckSince_ = -1;
        lastX_ = at.x;
        return;
    }
    hold(*dev, std::fabs(dx) > 0.3f ? toward : 0);

    // Jump a wall or a step ahead, a gap below the next stride, a target higher up, or after a second
    // of walking without getting anywhere.
    const uint32_t ground = layers::mask({"IsGrounded"});
    const Vec2 dir{static_cast<float>(toward), 0};
    bool wall = physics2d::raycast({at.x, at.y + 0.5f}, dir, 1.2f, ground).collider != nullptr;
    bool gap = !physics2d::raycast({at.x + toward * 1.5f, at.y + 0.3f}, {0, -1}, 4.0f, ground).collider;
    bool above = goal.y > at.y + 1.5f && std::fabs(dx) < 4.0f;
    if (std::fabs(at.x - lastX_) > 0.05f || held_ == 0) {
        stuckSince_ = now;
    } else if (stuckSince_ < 0) {
        stuckSince_ = now;
    }
    bool stuck = now - stuckSince_ > 1.0;
    lastX_ = at.x;
    if ((wall || gap || above || stuck) && now >= nextJump_) {
        jump(*dev);
        nextJump_ = now + kJumpEvery;
        if (stuck) stuckSince_ = now;
    }
}

}  // namespace ff
