// Grows or shrinks its object to or from a scale each time the object becomes enabled (scene data).
#pragma once

#include "platform/scene.h"
#include "platform/tween.h"

namespace ff {

class iTweenScaleHelper : public Behaviour {
public:
    enum class Direction { ScaleTo, ScaleFrom };

    ff::EaseType EaseType = ff::EaseType::linear;
    LoopType loopType = LoopType::none;
    Direction toTransform = Direction::ScaleTo;
    Vec3 EndPoint;  // only x and y are driven; z stays as it is
    float time = 1;
    float delay = 0;

    iTweenScaleHelper() { setHooks(0); }

    void PlayTween();
    void onEnable() override { PlayTween(); }

    FF_METHODS(FF_METHOD(iTweenScaleHelper, PlayTween))
};

}  // namespace ff
