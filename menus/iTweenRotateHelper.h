// Turns its object to or from an angle when a button or an animation calls PlayTween; the rotation it
// had before its first frame comes back on ResetObj and whenever the object is disabled.
#pragma once

#include "platform/scene.h"
#include "platform/tween.h"

namespace ff {

class iTweenRotateHelper : public Behaviour {
public:
    enum class Direction { RotateTo = 0, RotateFrom = 1 };

    ff::EaseType EaseType = ff::EaseType::linear;
    LoopType loopType = LoopType::none;
    Direction toTransform = Direction::RotateTo;
    Vec3 EndingRotation;  // Euler degrees, all three axes driven
    float time = 1;
    float delay = 0;
    Vec3 intialpos;  // Euler degrees, recorded before the first frame

    iTweenRotateHelper() { setHooks(0); }

    void PlayTween();
    void ResetObj() { transform().setEulerAngles(intialpos); }

    void start() override { intialpos = transform().eulerAngles(); }
    void onDisable() override { ResetObj(); }

    FF_METHODS(FF_METHOD(iTweenRotateHelper, PlayTween), FF_METHOD(iTweenRotateHelper, ResetObj))
};

}  // namespace ff
