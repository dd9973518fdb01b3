// Game code may use the platform headers and other behaviours.
#include "platform/physics2d.h"
#include "platform/scene.h"
#include "player/Player.h"

int layerProbeAllowed() { return 0; }
