// Registers every scene and template of the game by name. Call once at start-up (app and tests).
#pragma once

namespace ff {
void registerContent();
}
