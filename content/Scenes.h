#pragma once

#include "platform/scene.h"

namespace ff {
Object& addMainCamera(World& w, Vec3 pos, float size);
void registerScenes();
}  // namespace ff
