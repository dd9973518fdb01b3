// Slides its object to or from a point each time the object becomes enabled, through the tween system.
// Settings are scene data. A coin-pack item (parent tagged "CoinPack") moving towards its end point is put
// back at `startPos` on every enabling, so a re-shown pack slides in from the same place.
#pragma once

#include "platform/scene.h"
#include "platform/tween.h"

namespace ff {

class iTweenMoveHelper : public Behaviour {
public:
    enum class Direction { MoveTo, MoveFrom };

    ff::EaseType EaseType = ff::EaseType::linear;
    LoopType loopType = LoopType::none;
    Direction toTransform = Direction::MoveTo;
    Vec3 EndPoint;          // only x and y are driven; z stays as it is
    float time = 1;         // seconds
    float delay = 0;        // seconds before the move starts
    bool islocal = false;   // EndPoint in the parent's coordinates instead of the world's
    bool playOnce = false;  // true: enabling starts no move (only the coin-pack reset applies)
    Vec2 startPos;          // a coin-pack item's local position on enabling

    iTweenMoveHelper() { setHooks(0); }

    void PlayTween();
    void onEnable() override;

    FF_METHODS(FF_METHOD(iTweenMoveHelper, PlayTween))
};

}  // namespace ff
