#pragma once

#include "platform/scene.h"

namespace ff {
Object& addMainCamera(World& w, Vec3 pos, float size);
// A level's camera: it follows the character the level manager creates, and shakes.
Object& addLevelCamera(World& w, Vec3 pos);
// The scene's numbered clips (the sound manager) and its music loop.
void addAudio(World& w, const char* music);
void registerScenes();
}  // namespace ff
