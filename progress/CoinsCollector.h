// Collects the coins its object (the player) touches: each counts once, flies to the marker at the
// view's top corner on the side the player faces over 0.3 s, and is gone 0.33 s after the touch. The
// in-level counter shows the coins as balance coins (x 10); the level's end panel credits them.
#pragma once

#include <cstdint>

#include "platform/physics2d.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class CoinsCollector : public Behaviour {
public:
    static inline int32_t coinCollect = 0;  // coins collected since this collector started

    Ref<Object> camEdgepos;  // the flight's target; the level's "CoinsTarget" marker when unset
    Ref<Object> Player;      // whose turn picks the side of the marker
    Ref<Text> CoinText;      // the in-level counter

    CoinsCollector() { setHooks(0); }
    void start() override;
    void onCollisionEnter2D(const Collision2D& c) override;
    void OnComp();  // a coin's flight has ended: the counter shows coinCollect x 10

    FF_METHODS(FF_METHOD(CoinsCollector, OnComp))
};

}  // namespace ff
