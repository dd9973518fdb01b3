// A level seen whole, for map previews (fistfall --preview): the camera frames the scene's map from
// edge to edge, the backdrop is widened to fill that view, and the on-screen interface is hidden.
#pragma once

#include "platform/scene.h"

namespace ff {

// Called before every frame of a preview run; does nothing in a scene that is not a level map.
void frameWholeMap(World& w);

}  // namespace ff
