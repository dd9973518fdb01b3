// A level's interface around what its map holds: the victory caption, the end panels, the start banner
// and the in-level buttons, wired to the level's manager and door.
#pragma once

#include "content/MapObjects.h"

namespace ff {

void buildLevelInterface(MapBuild& b);

}  // namespace ff
