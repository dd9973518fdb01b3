// What a run prints on exit: the saved state and the scene's active objects, each one JSON object.
#pragma once

#include <string>

namespace ff {

class Prefs;
class World;

// {"KEY": value, ...}: ints as ints, floats as floats.
std::string savedStateJson(Prefs& store);
// {"scene": NAME, "objects": [{"name", "tag", "x", "y"}, ...]}: active objects not being destroyed.
std::string sceneJson(World& world);

}  // namespace ff
