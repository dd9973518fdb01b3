/*
 * Reads the fields afresh at each call, so changing them affects only later turns.
 */
#include "menus/iTweenRotateHelper.h"

namespace ff {

void iTweenRotateHelper::PlayTween() {
    TweenParams p;
    p.time = time;
    p.delay = delay;
    p.ease = EaseType;
    p.loop = loopType;
    Axes to{.x = EndingRotation.x, .y = EndingRotation.y, .z = EndingRotation.z};
    // With RotateFrom, EndingRotation is where the turn begins.
    if (toTransform == Direction::RotateFrom)
        tween::rotateFrom(object(), to, p);
    else
        tween::rotateTo(object(), to, p);
}

}  // namespace ff
