#include "engine/animation/AnimationSystem.h"

#include <algorithm>
#include <memory>

namespace ff {

void AnimationSystem::add(Animator& a) { animators_.emplace_back(&a); }  // once per animator, from awake

void AnimationSystem::remove(const Animator& a) {
    // Only blanked here: remove() can run from an event inside animate(), which walks the list by index.
    for (auto& r : animators_)
        if (r.get() == &a) {
            r.reset();
            hasGaps_ = true;
        }
}

void AnimationSystem::animate(float dt) {
    // Animators awoken during this pass (an event that spawns a template) wait for the next frame.
    size_t n = animators_.size();
    for (size_t i = 0; i < n; ++i) {
        Animator* a = animators_[i].get();
        if (!a) {
            hasGaps_ = true;
            continue;
        }
        if (a->isActiveAndEnabled() && !a->object().isDestroying()) a->advance(dt);
    }
    if (hasGaps_) {
        std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
        hasGaps_ = false;
    }
}

void installAnimationSystem(World& world) { world.addSystem(std::make_unique<AnimationSystem>()); }

}  // namespace ff
