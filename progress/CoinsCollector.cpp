/*
 * Turns the touch of a coin into a count and a short flight to a marker. onCollisionEnter2D()
 * counts at once and starts the tween, whose completion calls OnComp() to write the text, so the
 * shown number lags behind the count. coinCollect is static and goes back to 0 in start(); the
 * counter in WinOrLoseScript rises in step with it but is not reset here.
 */
#include "progress/CoinsCollector.h"

#include <cmath>
#include <string>

#include "level/WinOrLoseScript.h"
#include "menus/SoundManager.h"
#include "platform/render.h"
#include "platform/tween.h"

namespace ff {

namespace {
constexpr Vec3 kEdge{14.17f, 8.03f, 0};  // the view's top right, from the camera
constexpr float kFlightSeconds = 0.3f;
constexpr float kGoneAfter = 0.33f;  // just after the flight ends
constexpr int kAboveScene = 101;
}  // namespace

void CoinsCollector::start() {
    coinCollect = 0;
    if (!camEdgepos)
        if (Object* marker = world().find("CoinsTarget")) camEdgepos = Ref<Object>(marker);
}

void CoinsCollector::onCollisionEnter2D(const Collision2D& c) {
    Object& coin = c.object();
    if (!coin.compareTag("Coins")) return;
    SoundManager::play(6);
    // The coin stays in the scene for another 0.33 s, so its collider goes off to keep it from
    // being counted twice. A kinematic body is not pulled off the tween's path by gravity.
    if (auto* circle = coin.get<CircleCollider2D>()) circle->setEnabled(false);
    if (auto* body = coin.get<Rigidbody2D>()) body->setKinematic(true);
    ++coinCollect;
    if (auto* sr = coin.get<SpriteRenderer>()) sr->sortingOrder = kAboveScene;
    ++WinOrLoseScript::CoinsCollector;
    Vec3 target = coin.transform().position();
    if (Object* marker = camEdgepos.get()) {
        // Exactly a half turn about the vertical axis is facing left; any other angle is the right side.
        const bool left = Player && std::fabs(Player->transform().eulerAngles().y - 180) < 1e-3f;
        marker->transform().setLocalPosition({left ? -kEdge.x : kEdge.x, kEdge.y, kEdge.z});
        target = marker->transform().position();
    }
    // The flight can outlast this collector, so the callback holds a Ref and tests it instead of
    // using a bare this.
    Ref<CoinsCollector> self(this);
    tween::moveLocal(coin, {target.x, target.y, coin.transform().localPosition().z},
                     {.time = kFlightSeconds, .ease = EaseType::linear, .onComplete = [self] {
                          if (self) self->OnComp();
                      }});
    world().destroy(coin, kGoneAfter);
}

void CoinsCollector::OnComp() {
    // Shows the count as it is when a flight ends: three coins touched before the first one
    // arrives already give 30 at that arrival.
    if (Text* t = CoinText.get()) t->text = std::to_string(coinCollect * 10);
}

}  // namespace ff
