/*
 * Each call hands the tween system a new request built from the fields; with ScaleFrom, EndPoint
 * is the starting scale.
 */
#include "menus/iTweenScaleHelper.h"

namespace ff {

void iTweenScaleHelper::PlayTween() {
    TweenParams p;
    p.time = time;
    p.delay = delay;
    p.ease = EaseType;
    p.loop = loopType;
    Axes to{.x = EndPoint.x, .y = EndPoint.y};
    if (toTransform == Direction::ScaleFrom)
        tween::scaleFrom(object(), to, p);
    else
        tween::scaleTo(object(), to, p);
}

}  // namespace ff
