// What a run prints on exit: the saved state and the scene's active objects, each one JSON object.
#pragma once

#include <cstdint>
#include <string>

namespace ff {

class Prefs;
class World;

// {"KEY": value, ...}: ints as ints, floats as floats.
std::string savedStateJson(Prefs& store);
// {"scene": NAME, "objects": [{"name", "tag", "x", "y"}, with "fill" for a picture and "text" for a label, ...]}:
// active objects not being destroyed.
std::string sceneJson(World& world);
// A 64-bit hash (FNV-1a) of the run's state: the scene's name; every active object's name, position and,
// for a physics body, velocity, bit for bit, in the world's order; and every saved key and value. The
// same build, seed and input give the same hash; a replay must too.
uint64_t stateHash(World& world, Prefs& store);
// "state-hash 0123456789abcdef"
std::string stateHashLine(World& world, Prefs& store);

}  // namespace ff
