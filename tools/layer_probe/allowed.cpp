// Game code may use the platform headers and other behaviours.
#include "platform/scene.h"
#include "platform/physics2d.h"
#include "player/Player.h"

int layerProbeAllowed() { return 0; }
