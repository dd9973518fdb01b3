// Linked into every test executable: the game's clip table is installed before any test runs, so the
// synthesiser, the mixer and the recorders know the clips' names and lengths without a scene.
#include "content/ClipRecipes.h"

namespace {
const bool kGameClipsInstalled = (ff::registerClipRecipes(), true);
}  // namespace
