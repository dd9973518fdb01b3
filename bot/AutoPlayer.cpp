#include "bot/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bot/GroundProbe.h"
#include "enemies/EnemyAI_Movement.h"
#include "level/FinishingDoorScript.h"
#include "platform/physics2d.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "progress/ChestBoxOpenScript.h"
#include "progress/PickUpTrigger.h"

namespace ff {

namespace {

constexpr float kReach = 1.6f;         // close enough to land a punch or a slash
constexpr float kGunReach = 9.0f;      // bullets fly straight at chest height
constexpr float kBowReach = 14.0f;     // arrows home, but only for so long
constexpr float kShotKeepOff = 1.5f;   // closer than this, the shot point is past the enemy
constexpr float kBulletHeight = 1.7f;  // over the fighter's feet while it aims: lower enemies are missed
constexpr double kAttackEvery = 0.28;  // about a combo step
constexpr double kDashEvery = 1.5;
constexpr float kAirJumpReach = 13.0f;  // a gap the jump and the air jump clear at walking speed
constexpr float kDetour = 7.0f;         // how far off its way the bot goes for a pickup or a chest
constexpr float kEdge = 0.7f;           // the ground ends this close ahead: jump now
constexpr float kOnTop = 0.5f;          // an enemy this close across overlaps the fighter

bool alive(const EnemyAI_Movement& ai) {
    if (ai.isDead || !ai.object().activeInHierarchy() || ai.object().isDestroying()) return false;
    auto* health = ai.object().get<PlayerHealth>();
    return !health || health->currentHealth > 0;
}

bool shown(World& world, const char* name) {
    Object* o = *name ? world.find(name) : nullptr;
    return o && o->activeInHierarchy();
}

Vec2 at(const Object& o) { return o.transform().position().xy(); }

// The top of an enemy's body over its feet.
float bodyTop(const Object& enemy) {
    auto* box = enemy.get<BoxCollider2D>();
    return box ? box->offset.y + box->size.y * 0.5f : std::numeric_limits<float>::max();
}

}  // namespace

void AutoPlayer::hold(InputDevices& dev, int dir) {
    // A press made while a panel covered the move buttons did not hold them: press again.
    const Key key = held_ > 0 ? Key::Right : Key::Left;
    if (dir == held_ && (dir == 0 || input::keyHeld(key))) return;
    if (dir == held_) {
        dev.key(key, true);
        return;
    }
    if (held_ != 0) dev.key(key, false);
    held_ = dir;
    if (dir != 0) dev.key(dir > 0 ? Key::Right : Key::Left, true);
}

void AutoPlayer::tapKey(InputDevices& dev, Key key) {
    dev.key(key, true);
    dev.key(key, false);
}

void AutoPlayer::jump(InputDevices& dev, double now) {
    // The on-screen jump button, or the jump key where none is shown.
    if (!dev.tap("JumpBtn")) tapKey(dev, Key::Space);
    jumpedAt_ = now;
    nextJump_ = now + 0.25;
}

bool AutoPlayer::pressPanels(World& world, InputDevices& dev, double now) {
    // A win goes on to the next level; a pickup's offer is taken or closed; a revive taken when offered.
    if (now < nextClick_) return false;
    const char* offer = options_.acceptOffers ? "OfferVideoBtn" : "OfferClose";
    const char* revive = options_.acceptOffers ? "ReviveBtn" : "";
    for (const char* name : {"NextBtn", offer, revive}) {
        if (shown(world, name) && dev.tap(name)) {
            hold(dev, 0);
            nextClick_ = now + 0.5;
            return true;
        }
    }
    return false;
}

AutoPlayer::Goal AutoPlayer::chooseGoal(World& world, Player& player, Vec2 here) {
    // The enemy: with the bow the one its arrows home on (the farthest away across), else the nearest.
    // The bow's target is kept until it falls: the farthest one changes sides as the bot walks between two.
    Object* enemy = nullptr;
    bool lowEnemy = false, keep = false;
    float best = player.ischeckArcher ? -1.0f : std::numeric_limits<float>::max();
    for (EnemyAI_Movement* ai : world.findObjectsOfType<EnemyAI_Movement>()) {
        if (!alive(*ai)) continue;
        const Vec2 p = at(ai->object());
        lowEnemy |= bodyTop(ai->object()) < kBulletHeight;
        keep |= &ai->object() == bowTarget_;
        const float across = std::fabs(p.x - here.x);
        if (player.ischeckArcher ? across > best : across + 0.5f * std::fabs(p.y - here.y) < best) {
            best = player.ischeckArcher ? across : across + 0.5f * std::fabs(p.y - here.y);
            enemy = &ai->object();
        }
    }
    if (player.ischeckArcher) {
        if (keep) enemy = bowTarget_;
        bowTarget_ = enemy;
    }
    // A pickup or a closed chest near the way comes first.
    avoid_.clear();
    Object* fetch = nullptr;
    float fetchAt = kDetour;
    auto consider = [&](Object& o) {
        if (std::find(visited_.begin(), visited_.end(), &o) != visited_.end()) return;
        const Vec2 p = at(o);
        const float d = std::fabs(p.x - here.x);
        if (d < 0.5f && std::fabs(p.y - here.y) < 1.5f) {
            visited_.push_back(&o);
            return;
        }
        if (d < fetchAt && std::fabs(p.y - here.y) < 3.0f) fetchAt = d, fetch = &o;
    };
    for (PickUpTrigger* pick : world.findObjectsOfType<PickUpTrigger>()) {
        Object& o = pick->object();
        if (!o.activeInHierarchy() || !o.transform().parent()) continue;
        Object& shownPickup = o.transform().parent()->object();
        const bool uselessGun = o.compareTag("GunPick") && lowEnemy;
        if (uselessGun || (!pick->IsFree && !options_.acceptOffers)) {
            if (uselessGun) avoid_.push_back(at(shownPickup));
            continue;
        }
        consider(shownPickup);
    }
    for (ChestBoxOpenScript* chest : world.findObjectsOfType<ChestBoxOpenScript>())
        if (chest->object().activeInHierarchy()) consider(chest->object());
    if (fetch) return {fetch, false};
    if (enemy) return {enemy, true};
    if (FinishingDoorScript::instance) return {&FinishingDoorScript::instance->object(), false};
    return {};
}

bool AutoPlayer::fight(InputDevices& dev, Player& player, Vec2 here, Vec2 goal, const GroundProbe& ground, double now) {
    const float dx = goal.x - here.x, dy = goal.y - here.y;
    const int toward = dx >= 0 ? 1 : -1;
    const bool bow = player.ischeckArcher, gun = player.isGun;
    const float reach = bow ? kBowReach : gun ? kGunReach : kReach;
    if ((bow || gun) && std::fabs(dx) < kShotKeepOff && std::fabs(dy) < 1.5f &&
        !ground.wallAhead(here, -toward, 1.0f) &&
        ground.groundUnder(here.x - static_cast<float>(toward) * 1.0f, here.y + 0.5f, 1.0f) &&
        !ground.hazardAhead(here, -toward, 1.0f)) {
        hold(dev, -toward);  // a shot from inside an enemy's reach goes past it: step back first
        stuckSince_ = now;
        return true;
    }
    if (std::fabs(dx) < reach && std::fabs(dy) < (bow ? 6.0f : 1.5f)) {
        // Face the enemy, stand and hit. From right on top of an enemy behind, first step off it: turning
        // there moves the fighter across it, so that it is behind again.
        if (player.FacingRight != (toward > 0) && std::fabs(dx) < kOnTop) {
            hold(dev, -toward);
        } else if (player.FacingRight != (toward > 0)) {
            hold(dev, toward);
        } else {
            hold(dev, 0);
            if (now >= nextAttack_) {
                tapKey(dev, Key::J);
                nextAttack_ = now + kAttackEvery;
            }
        }
        stuckSince_ = now;
        return true;
    }
    // Close in with a dash from a few strides off, on flat and safe ground.
    const float gapTo = std::fabs(dx);
    if (!bow && !gun && gapTo > 2.5f && gapTo < 6.0f && std::fabs(dy) < 1.0f && Player::grounded &&
        player.FacingRight == (toward > 0) && now >= nextDash_ && !ground.hazardAhead(here, toward, gapTo + 1) &&
        !ground.wallAhead(here, toward, gapTo)) {
        bool flat = true;
        for (float d = 0.5f; d <= gapTo + 1 && flat; d += 0.5f) {
            auto top = ground.groundUnder(here.x + static_cast<float>(toward) * d, here.y + 0.5f, 1.0f);
            flat = top.has_value();
        }
        if (flat) {
            tapKey(dev, Key::K);
            nextDash_ = now + kDashEvery;
        }
    }
    return false;
}

void AutoPlayer::move(InputDevices& dev, Player& player, Vec2 here, Vec2 goal, const GroundProbe& ground, double now) {
    const float dx = goal.x - here.x, dy = goal.y - here.y;
    const int dir = dx >= 0 ? 1 : -1;
    const bool grounded = Player::grounded;
    if (grounded && now - jumpedAt_ > 0.2) airJumpUsed_ = false;
    float vy = 0;
    if (Rigidbody2D* body = player._playerRigid.get()) vy = body->velocity().y;

    if (grounded && dy < -1.5f && std::fabs(dx) < 3.0f) {
        // The goal is below: walk off the nearer end of what the fighter stands on.
        float ends[2] = {kAirJumpReach, kAirJumpReach};
        for (int side = 0; side < 2; ++side)
            for (float d = 0.5f; d < kAirJumpReach; d += 0.5f)
                if (!ground.groundUnder(here.x + (side ? d : -d), here.y + 0.5f, 1.0f)) {
                    ends[side] = d;
                    break;
                }
        hold(dev, ends[1] <= ends[0] ? 1 : -1);
        lastX_ = here.x;
        return;
    }
    if (std::fabs(dx) < 0.3f) {
        hold(dev, 0);
        if (grounded && dy > 1.5f && now >= nextJump_) jump(dev, now);
        return;
    }
    // Where the ground ends ahead: jump to the next ground in reach, or wait for a lift to come by.
    const float drop = 5.0f + std::max(0.0f, -dy);
    const bool edge = !ground.groundUnder(here.x + static_cast<float>(dir) * kEdge, here.y + 0.5f, drop);
    std::optional<float> landing;
    if (edge) landing = ground.landingAhead(here, dir, kEdge + 0.5f, kAirJumpReach, 4.0f, 4.0f);
    if (edge && grounded && !landing && ground.liftAhead(here, dir, kAirJumpReach)) {
        if (!ground.liftInReach(here, dir, 2.0f, 1.0f)) {
            hold(dev, 0);  // the lift is elsewhere: wait at the edge
            stuckSince_ = now;
            return;
        }
    }
    if (edge && grounded && !landing && ground.onLift(here)) {
        hold(dev, 0);  // ride until ground comes in reach
        stuckSince_ = now;
        return;
    }
    hold(dev, dir);

    bool avoid = false;
    for (Vec2 p : avoid_) {
        const float ahead = (p.x - here.x) * static_cast<float>(dir);
        avoid |= ahead > 0 && ahead < 1.5f && std::fabs(p.y - here.y) < 1.5f;
    }
    const bool wall = ground.wallAhead(here, dir, 1.0f);
    const bool hazard = ground.hazardAhead(here, dir, 1.6f);
    const bool above = dy > 1.5f && std::fabs(dx) < 4.0f;
    if (std::fabs(here.x - lastX_) > 0.05f) stuckSince_ = now;
    const bool stuck = now - stuckSince_ > 1.0;
    lastX_ = here.x;
    if (now < nextJump_) return;
    if (grounded) {
        if ((edge && (landing || !ground.liftAhead(here, dir, kAirJumpReach))) || wall || hazard || above || avoid ||
            stuck) {
            jump(dev, now);
            if (stuck) stuckSince_ = now;
        }
        return;
    }
    // In the air, past the top of the first jump: the air jump when there is still no ground to come
    // down on, a wall or spikes ahead, or the goal still above.
    if (airJumpUsed_ || now - jumpedAt_ < 0.2 || vy > 1.0f) return;
    const bool nothingBelow = !ground.groundUnder(here.x + static_cast<float>(dir) * 1.5f, here.y, 8.0f);
    const bool spikesBelow = ground.hazardAhead({here.x, here.y - 1.5f}, dir, 2.5f);
    if (nothingBelow || spikesBelow || ground.wallAhead(here, dir, 1.0f) || (dy > 1.0f && std::fabs(dx) < 4.0f)) {
        jump(dev, now);
        airJumpUsed_ = true;
    }
}

void AutoPlayer::apply(World& world, float frameSeconds) {
    InputDevices* dev = input::devices();
    if (!dev) return;
    const double now = world.time() + frameSeconds;
    if (world.sceneName() != scene_) {
        scene_ = world.sceneName();
        visited_.clear();
        bowTarget_ = nullptr;
        nextAttack_ = nextJump_ = nextClick_ = nextDash_ = nextRepress_ = 0;
        stuckSince_ = jumpedAt_ = -1;
    }
    if (pressPanels(world, *dev, now)) return;

    Player* player = Player::instance.get();
    if (!player || player->isDead || !player->object().activeInHierarchy()) {
        hold(*dev, 0);
        return;
    }
    // A held key whose button did not take it (the button was hidden or covered when it went down)
    // leaves the fighter standing: let go and press again.
    if (held_ != 0 && player->speed != static_cast<float>(held_) && now >= nextRepress_) {
        const int dir = held_;
        hold(*dev, 0);
        hold(*dev, dir);
        nextRepress_ = now + 0.25;
    }
    Object& body = player->_Player ? *player->_Player : player->object();
    const Vec2 here = at(body);
    GroundProbe ground(world);
    Goal goal = chooseGoal(world, *player, here);
    if (!goal.object) {
        hold(*dev, 0);
        return;
    }
    const Vec2 to = at(*goal.object);
    if (goal.enemy && fight(*dev, *player, here, to, ground, now)) {
        lastX_ = here.x;
        return;
    }
    move(*dev, *player, here, to, ground, now);
}

}  // namespace ff
