// The table of map object kinds: a Tiled object's class names its kind, the kind lists the custom
// properties it takes (name and type) and builds the object. One line per kind registers it; the map
// loader checks every object against its kind before anything is built, so a typo in a map is one
// clear message and not a half-built level.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/maps.h"
#include "platform/scene.h"

namespace ff {

class LevelManager;
class FinishingDoorScript;

// What a kind's builder works with: the world, the map, the object's layer object, and the level's
// parts that later wiring reads.
struct MapBuild {
    MapBuild(World& world, const maps::MapData& m) : w(world), map(m) {}
    World& w;
    const maps::MapData& map;
    Transform* layer = nullptr;     // the object of the layer being built
    std::string file;               // the map's file name, for messages
    bool isBoss = false;            // the map property "isboss"
    Ref<LevelManager> manager;      // set by the LevelManager kind
    Ref<FinishingDoorScript> door;  // set by the Door kind
    Ref<Object> bossBar;            // the on-screen boss bar, made by the first boss
    Ref<Object> heartDrops;         // the level's heart dropper, made by the first HeartDrop

    // Property values with the kind's defaults (the loader has checked the types).
    float number(const maps::MapObject& o, std::string_view name, float absent) const;
    int integer(const maps::MapObject& o, std::string_view name, int absent) const;
    bool flag(const maps::MapObject& o, std::string_view name, bool absent) const;
    std::string text(const maps::MapObject& o, std::string_view name, std::string absent = {}) const;
    const maps::MapObject* ref(const maps::MapObject& o, std::string_view name) const;  // object property
};

struct MapPropertySpec {
    std::string name;
    maps::Property::Type type;
    bool required = false;
};

struct MapObjectKind {
    std::vector<MapPropertySpec> properties;
    std::function<void(MapBuild&, const maps::MapObject&)> build;
    bool isEnemy = false;    // counted by the enemy check: two levels below one common parent
    bool needsArea = false;  // a rectangle with a width and a height, not a point
};

// Adds a kind; a class name registered twice is a programming error (logged, the first one stays).
void registerMapObjectKind(std::string cls, MapObjectKind kind);
const MapObjectKind* findMapObjectKind(std::string_view cls);
std::vector<std::string> mapObjectKindNames();

// The kinds that make up a level (start, enemies, ground, door, checkpoints, hazards, lifts, ...).
void registerLevelObjectKinds();

}  // namespace ff
