// A short camera shake, asked for by an enemy's attack animation (its SHAKEeFFECT event sets
// ShakeCamera). With the defaults a shake lasts 20 frames whatever the frame rate: the strength starts
// at 0.02 and loses 0.001 each frame. The camera keeps the last shaken pose when it ends.
// Put it after the CameraController on the camera, so that the shaken pose is the one drawn.
#pragma once

#include "platform/scene.h"

namespace ff {

class CameraShakeAddOn : public Behaviour {
public:
    // Scene data.
    float Intensity = 0.02f;   // strength at the start of a shake (world units of offset)
    float DecayTime = 0.001f;  // strength taken off each frame
    // A request to start a shake; consumed by the next frame. Two requests in one frame make one shake.
    bool ShakeCamera = false;

    // Each frame, in late work.
    void lateUpdate() override;

    float strength() const { return MainCamera_ShakeStrength; }

private:
    // Captures the pose of this moment and starts from full strength (a shake under way restarts).
    void Shake();

    Vec3 MainCamera_OriginalPosition;
    Quat MainCamera_OriginalRotation{0, 0, 0, 0};
    float MainCamera_ShakeStrength = 0;
};

}  // namespace ff
