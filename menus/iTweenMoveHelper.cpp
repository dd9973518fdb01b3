#include "menus/iTweenMoveHelper.h"

namespace ff {

void iTweenMoveHelper::PlayTween() {
    TweenParams p;
    p.time = time;
    p.delay = delay;
    p.ease = EaseType;
    p.loop = loopType;
    p.local = islocal;
    Axes to{.x = EndPoint.x, .y = EndPoint.y};
    if (toTransform == Direction::MoveFrom)
        tween::moveFrom(object(), to, p);
    else
        tween::moveTo(object(), to, p);
}

void iTweenMoveHelper::onEnable() {
    if (!playOnce) PlayTween();
    Transform* parent = transform().parent();
    // A move-to reads its start at its first step, so the reset below is where the slide begins.
    if (parent && parent->object().compareTag("CoinPack") && toTransform == Direction::MoveTo)
        transform().setLocalPosition({startPos.x, startPos.y, 0});
}

}  // namespace ff
