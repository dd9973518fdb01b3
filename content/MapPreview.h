// A level seen whole, for map previews (fistfall --preview): the camera frames the scene's map from
// edge to edge, the backdrop is widened to fill that view, and the on-screen interface is hidden.
#pragma once

#include <string>

#include "platform/scene.h"

namespace ff {

// Called before every frame of a preview run; does nothing in a scene that is not a level map. The
// scene's map is its own under the data root, or `mapFile` (a map kept anywhere, --map) when that
// is the scene's.
void frameWholeMap(World& w, const std::string& mapFile = {});

}  // namespace ff
