#include "engine/animation/AnimationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PoseInterpolation.h"
#include "platform/scene.h"
#include "platform/tween.h"

namespace ff {

// Each engine subsystem that takes part in the frame is added here, in frame order.
void installEngineSystems(World& world) {
    world.addSystem(std::make_unique<PhysicsSystem>());
    world.addSystem(std::make_unique<PoseInterpolation>());  // after physics: sees each step's result
    installAnimationSystem(world);
    installTweenSystem(world);
}

}  // namespace ff
