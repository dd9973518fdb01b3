#pragma once

#include "platform/scene.h"

namespace ff {
// Builds the player character (template "Player").
Object& buildPlayer(World& w);
}  // namespace ff
