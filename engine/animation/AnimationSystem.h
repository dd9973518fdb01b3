// Frame phase 4: advances every active, enabled animator by the frame's (scaled) time, in the order the
// animators were first awoken, which fires their events. Animators register themselves when awoken and
// leave when destroyed; the list holds checked references, so a freed animator is skipped, never touched.
#pragma once

#include <vector>

#include "platform/animation.h"
#include "platform/scene.h"

namespace ff {

class AnimationSystem : public WorldSystem {
public:
    void add(Animator& a);
    void remove(const Animator& a);
    void animate(float dt) override;
    // Registered animators, live or not yet swept out.
    size_t size() const { return animators_.size(); }

private:
    std::vector<Ref<Animator>> animators_;
    bool hasGaps_ = false;  // some entries were removed or died: compact after the pass
};

// Adds the animation phase to a world; called once from installEngineSystems.
void installAnimationSystem(World& world);

}  // namespace ff
