#include "platform/scene.h"
#include "engine/PhysicsSystem.h"
#include "engine/AnimationSystem.h"
#include "engine/PoseInterpolation.h"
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
