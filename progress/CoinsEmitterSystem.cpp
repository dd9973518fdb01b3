/*
 * Throws a burst of coins as a chain of calls. onEnable() resets the count and throws the first
 * coin; CoinsGen() spawns one and starts delayfor(), which waits, advances coinsCount and calls
 * CoinsGen() again until the count passes maxCoins. With maxCoins 3, coins leave at about 0, 0.07
 * and 0.14 s, and coinsCount ends at 4.
 */
#include "progress/CoinsEmitterSystem.h"

#include "menus/SoundManager.h"
#include "platform/physics2d.h"

namespace ff {

namespace {
constexpr float kCoinGap = 0.07f;          // seconds between two coins of a burst
constexpr float kAboveFirstChild = 2.66f;  // the emitter sits this far above its parent's first child
constexpr Vec2 kThrow{0, 10};              // impulse, straight up
}  // namespace

void CoinsEmitterSystem::onEnable() {
    coinsCount = 1;
    Transform* parent = transform().parent();
    gb = parent ? Ref<Object>(parent->object()) : Ref<Object>();
    if (parent && parent->childCount() > 0) {
        // The emitter and this child have the same parent, so the local position carries over
        // directly: a child at y 1 puts the emitter at y 3.66.
        Vec3 p = parent->child(0)->localPosition();
        transform().setLocalPosition({p.x, p.y + kAboveFirstChild, 0});
    }
    if (maxCoins >= coinsCount) CoinsGen();
}

void CoinsEmitterSystem::GenrateCoins() {
    if (coinsCount <= maxCoins) CoinsGen();
}

void CoinsEmitterSystem::CoinsGen() {
    Vec3 at = transform().position();
    if (!pos.empty()) {
        // The index relies on a range that excludes its upper end: three points give 0 to 2. An
        // unset entry leaves the coin at the emitter.
        const Ref<Object>& p = pos[static_cast<size_t>(world().randomRange(0, static_cast<int>(pos.size())))];
        if (p) at = p->transform().position();
    }
    if (Object* c = world().instantiate(Coin, at)) {
        coins = Ref<Object>(c);
        c->setActive(true);
        if (auto* body = c->get<Rigidbody2D>()) body->addImpulse(kThrow);
    }
    // Outside the check above, so a failed spawn still plays the clip and takes its turn in the
    // burst.
    SoundManager::play(7);
    startRoutine(delayfor());
}

Routine CoinsEmitterSystem::delayfor() {
    co_await wait(kCoinGap);
    ++coinsCount;
    if (maxCoins >= coinsCount) CoinsGen();
}

}  // namespace ff
