#include "platform/scene.h"

namespace ff {

// Each engine subsystem that takes part in the frame is added here, in frame order.
void installEngineSystems(World& /*world*/) {}

}  // namespace ff
