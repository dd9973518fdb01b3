// Level maps: Tiled JSON maps (.tmj) read into plain data that the content code builds scenes from.
//
// Units: one tile is one world unit, y up; the map's bottom-left corner sits at the world position that
// the int map properties "originX" and "originY" give (0, 0 when absent). Every position and size
// below is already in world units, layer offsets included. Tiles must be square.
// Calling context: main thread (loading reads the file and parses it at once).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace ff::maps {

// A custom property as Tiled stores it. Only the field of its type is meaningful.
struct Property {
    enum class Type { Bool, Int, Float, String, Color, File, Object };
    std::string name;
    Type type = Type::String;
    bool b = false;
    int32_t i = 0;  // Int, and Object (the id of the object referred to; 0 = none)
    double f = 0;
    std::string s;  // String, Color ("#aarrggbb"), File (as written, relative to the map)
};
const char* typeName(Property::Type t);  // Tiled's own names: "bool", "int", "float", ...

enum class Shape { Rectangle, Point, Ellipse, Polyline, Polygon, Tile };

struct MapObject {
    int32_t id = 0;
    std::string name;
    std::string cls;  // the object's class (Tiled 1.9 "class", 1.8 "type")
    Shape shape = Shape::Rectangle;
    Vec2 pos;                  // the bottom-left corner (rectangles, ellipses, tiles) or the point itself
    Vec2 size;                 // 0 x 0 for points and polylines
    std::vector<Vec2> points;  // polylines and polygons: world points, in the order drawn
    std::vector<Property> properties;
    int layer = -1;  // index into MapData::layers

    Vec2 centre() const { return {pos.x + size.x * 0.5f, pos.y + size.y * 0.5f}; }
    Vec2 bottomCentre() const { return {pos.x + size.x * 0.5f, pos.y}; }
    const Property* property(std::string_view n) const;
    // "object 12 'Grunt' (Enemy) in Level1.tmj": how messages name it.
    std::string describe(std::string_view file) const;
};

// One tile of a tile layer: the cell's bottom-left corner and the picture it shows.
struct Tile {
    int x = 0, y = 0;
    std::string sprite;  // art name ("world/ground_top"), from the tile's image or its "sprite" property
    float top = 1;       // share of the cell, from its bottom, that is solid (tile property "top")
};

// A solid rectangle that tiles merged into: as few as the tiles allow.
struct SolidRect {
    Vec2 min, size;
};

struct MapLayer {
    enum class Kind { Objects, Tiles, Group };
    Kind kind = Kind::Objects;
    std::string name;
    int parent = -1;  // the group layer holding this one, or -1 for the map itself
    Vec2 offset;      // world units, the origin and the enclosing groups' offsets included
    bool visible = true;
    std::vector<Property> properties;
    std::vector<MapObject> objects;  // object layers
    std::vector<Tile> tiles;         // tile layers
    std::vector<SolidRect> solids;   // tile layers: the solid tiles merged (empty when "solid" is false)
    const Property* property(std::string_view n) const;
};

struct MapData {
    std::string file;           // the path it was read from
    int width = 0, height = 0;  // tiles
    int tileSize = 0;           // pixels per tile (= per world unit)
    Vec2 origin;                // world position of the bottom-left corner (map properties originX, originY)
    std::vector<Property> properties;
    std::vector<MapLayer> layers;  // in file order, a group before what it holds

    const Property* property(std::string_view n) const;
    const MapObject* object(int32_t id) const;  // nullptr when no object has that id
};

// Reads and checks the map file at `path` (a designer's map kept anywhere, a test's fixture). On failure returns false
// and sets `error` to one line naming the file and, where it applies, the layer or object and the field or property at
// fault. Never throws.
bool loadMap(const std::string& path, MapData& out, std::string& error);
// The same from text already in memory (`path` names it in messages).
bool parseMap(std::string_view text, const std::string& path, MapData& out, std::string& error);

// A level's own map: maps/<Scene>.tmj under the data root (platform/files.h).
bool loadDataMap(std::string_view sceneName, MapData& out, std::string& error);
bool dataMapExists(std::string_view sceneName);
std::string dataMapPath(std::string_view sceneName);

// A broken map found while a scene was being built. The main loop takes it after the frame: headless
// runs print it and exit 2, a window logs it and returns to the menu.
void reportMapError(std::string message);
bool takeMapError(std::string& message);

}  // namespace ff::maps
