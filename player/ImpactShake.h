// The camera's kick on heavy blows (a kill, a boss hit): the view jumps by the blow's strength in a
// random direction each frame, fading to nothing over `seconds` of frame time, so it is seen even
// while a hit-stop holds the clock. It moves the camera by an offset it takes back the next frame, so
// the follow and the enemies' own shake are left as they are. Put it last on the camera.
// Calling context: main thread.
#pragma once

#include "platform/scene.h"

namespace ff {

class ImpactShake : public Behaviour {
public:
    ImpactShake() { setHooks(kLateUpdate); }

    // Scene data.
    float seconds = 0.2f;  // how long one kick takes to fade

    // Kicks the main camera's shake with `strength` world units (a stronger kick under way is kept).
    // Nothing when the player asked for fewer effects or the camera has no ImpactShake.
    static void kick(float strength);
    void kickNow(float strength);

    float strength() const { return left_ > 0 ? strength_ * left_ / seconds : 0; }
    Vec3 offset() const { return applied_; }

    void lateUpdate() override;

private:
    float strength_ = 0, left_ = 0;
    Vec3 applied_;
};

}  // namespace ff
