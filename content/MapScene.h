// Scenes built from level maps (data/maps/<Scene>.tmj, see data/maps/README.md). A broken map is
// reported through maps::reportMapError and leaves a scene with only a camera: never a crash.
#pragma once

#include <string>

#include "platform/maps.h"
#include "platform/scene.h"

namespace ff {

// Each level's map under the data root (maps/Level1.tmj … maps/Level27.tmj, maps/BossLevel1.tmj …
// maps/BossLevel4.tmj, maps/FightTest.tmj) that is there becomes the scene of its name.
void registerMapScenes();
// A scene built from the map at `path` (a designer's check of a map kept elsewhere).
void registerMapScene(const std::string& sceneName, const std::string& path);

// Checks a loaded map against the object kinds and the rules every level keeps (one start, one door,
// enemies two levels below one common parent). False with one line naming the file, object and property.
bool checkMap(const maps::MapData& map, std::string& error);
// Builds a checked map into the world.
void buildMapScene(World& w, const maps::MapData& map);
// Loads, checks and builds; a broken map is reported and the scene stays empty but for a camera.
bool buildSceneFromMap(World& w, const std::string& path);           // a map file anywhere
bool buildSceneFromDataMap(World& w, const std::string& sceneName);  // the scene's own map

}  // namespace ff
