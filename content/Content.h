// Registers every scene and template of the game by name. Call once at start-up (app and tests).
#pragma once

#include "platform/scene.h"

namespace ff {
void registerContent();

// The developer overlay's quality switcher, made once before the first scene and kept through every
// scene load. The front end shows it behind F1.
Object& addDebugOverlay(World& world);
// The banner that says once when the game cannot save (SaveFailureNotice), made once before the first
// scene like the overlay, drawn over every scene.
Object& addSaveFailureNotice(World& world);
}  // namespace ff
