// The level camera: follows its target smoothly, lowered by Offsets, z held at -10; its zoom is one of
// three orthographic sizes, and the last one chosen carries over to later levels until the app closes.
// There are no bounds: the camera goes wherever the target goes.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class CameraController : public Behaviour {
public:
    // The current level's camera controller.
    static inline Ref<CameraController> instance;
    // The last chosen orthographic size, and whether one has been chosen since the app started (the
    // level interface reads it). Kept for the whole run, never saved.
    static inline float camervalue = 0;
    static inline bool isValueChange = false;

    // Scene data and fields other behaviours write.
    Ref<Object> target;     // what is followed; the level manager sets it to the character it creates
    float Offsets = 0;      // world units the camera sits lower after each follow step
    bool isFollow = false;  // set when the character is created, cleared by the out-of-bounds hazard
    Ref<Camera> cam;        // the main camera (its animation is started at the end of a level)

    // Chooses a size: 0 → 9.5, 1 → 10.5, 2 → 11.5; anything else keeps the size. Either way the size
    // is remembered for the next levels. Called by the zoom button.
    void sizeCam(int z);

    void awake() override;
    void start() override;
    // The follow step runs in late work, after physics, animation and tweens have moved the target.
    void lateUpdate() override;

    FF_METHODS(FF_METHOD_INT(CameraController, sizeCam))
};

}  // namespace ff
