// Tiled JSON maps into plain data. Every field is type-checked before it is read: a broken map is one
// clear message, never a crash (an out-of-range number read as int is undefined behaviour).
#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/files/TextLimits.h"
#include "platform/files.h"
#include "platform/maps.h"

namespace ff::maps {

using nlohmann::json;

namespace {

constexpr int kMaxTiles = 4096;         // per side
// Tighter than the side limit: 4096 x 1024 tiles just fit, while 4096 x 2048 are refused although
// each side is allowed.
constexpr int64_t kMaxCells = 1 << 22;  // width x height
constexpr int kMaxTileSize = 1024;      // pixels
constexpr double kMaxCoordinate = 1e7;  // pixels
constexpr size_t kMaxObjects = 100000;  // in the whole map
// Our maps are tens of kilobytes; a map file past this is not one of ours.
constexpr size_t kMaxFileBytes = 4u << 20;
constexpr uint32_t kGidMask = 0x0FFFFFFFu;  // the high bits hold flip flags

// Thrown by Reader::fail() and caught in parseMap(), which hands the text to the caller as it
// stands.
struct Fail {
    std::string message;
};

// A path without a slash is returned whole. The short name is what error messages show.
std::string fileName(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Checks one parsed document and writes it into the caller's MapData as it goes. A failure leaves
// that data half filled, and parseMap() clears it. The path is held by reference, so it has to
// outlive the reader.
class Reader {
public:
    Reader(const std::string& path, MapData& out) : path_(path), file_(fileName(path)), out_(out) {}

    // The order matters. The map size and tile size come first because every conversion to world
    // units uses them, the properties come before the origin that is read from them, and the
    // tilesets come before the layers that look up their tile ids.
    void run(const json& root) {
        if (!root.is_object()) fail("", "is not a Tiled map (the file holds no JSON object)");
        const json* type = find(root, "type");
        if (!type || !type->is_string() || type->get<std::string>() != "map")
            fail("", "is not a Tiled map (\"type\" is not \"map\")");
        // A missing orientation is accepted; only a different one is refused.
        const json* orientation = find(root, "orientation");
        if (orientation && (!orientation->is_string() || orientation->get<std::string>() != "orthogonal"))
            fail("", "field \"orientation\": only orthogonal maps are supported");
        if (const json* inf = find(root, "infinite"); inf && inf->is_boolean() && inf->get<bool>())
            fail("", "is an infinite map: save it with a fixed size (Map > Map Properties > Infinite off)");
        out_.width = intField(root, "width", "", 1, kMaxTiles);
        out_.height = intField(root, "height", "", 1, kMaxTiles);
        if (int64_t(out_.width) * out_.height > kMaxCells)
            fail("", "is too large: " + std::to_string(out_.width) + " x " + std::to_string(out_.height) + " tiles");
        out_.tileSize = intField(root, "tilewidth", "", 1, kMaxTileSize);
        if (intField(root, "tileheight", "", 1, kMaxTileSize) != out_.tileSize)
            fail("", "field \"tileheight\": tiles must be square (tilewidth = tileheight)");
        out_.file = path_;
        properties(root, "", out_.properties);
        // The world position of the map's bottom-left corner, whole tiles, so tiles stay on the grid.
        for (auto [key, field] : {std::pair{"originX", &out_.origin.x}, std::pair{"originY", &out_.origin.y}})
            if (const Property* p = out_.property(key)) {
                if (p->type != Property::Type::Int) fail("", std::string("property \"") + key + "\" must be an int");
                if (std::abs(p->i) > kMaxTiles * 16) fail("", std::string("property \"") + key + "\" is out of range");
                *field = float(p->i);
            }
        tilesets(root);
        const json* layers = find(root, "layers");
        if (!layers || !layers->is_array()) fail("", "field \"layers\" is missing or not a list");
        // The origin is passed in as the outermost offset, so the offsets of all layers, and with
        // them tiles and objects, already include it. A parent of -1 marks a top-level layer.
        // References are checked only after this, since an object may refer to one that comes
        // later or sits on another layer; 0 means no reference.
        layerList(*layers, -1, out_.origin);
        // Object references must point at an object of this map.
        for (const MapLayer& l : out_.layers)
            for (const MapObject& o : l.objects)
                for (const Property& p : o.properties)
                    if (p.type == Property::Type::Object && p.i != 0 && !out_.object(p.i))
                        fail(o.describe(file_), "property \"" + p.name + "\" refers to object " + std::to_string(p.i) +
                                                    ", which is not in the map");
    }

private:
    // Builds messages such as "a.tmj: layer 'ground': is not the size of the map", leaving out the
    // middle part when where is empty. As it never returns, callers can use a pointer straight
    // after testing it.
    [[noreturn]] void fail(const std::string& where, const std::string& what) {
        throw Fail{file_ + (where.empty() ? "" : ": " + where) + ": " + what};
    }

    // Returns a pointer into the document, valid while the document lives. A key whose value is
    // null is still found, so it fails the type checks instead of counting as missing.
    static const json* find(const json& o, const char* key) {
        auto it = o.find(key);
        return it == o.end() ? nullptr : &*it;
    }

    // A missing field gives the value of absent, or fails if required is set. A field that is
    // present must be a finite number within the coordinate limit, so later conversions to float
    // stay in range.
    double number(const json& o, const char* key, const std::string& where, double absent, bool required = false) {
        const json* v = find(o, key);
        if (!v) {
            if (required) fail(where, std::string("field \"") + key + "\" is missing");
            return absent;
        }
        if (!v->is_number()) fail(where, std::string("field \"") + key + "\" must be a number");
        double d = v->get<double>();
        if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate)
            fail(where, std::string("field \"") + key + "\" is out of range (" + v->dump() + ")");
        return d;
    }

    int intField(const json& o, const char* key, const std::string& where, int lo, int hi) {
        const json* v = find(o, key);
        if (!v) fail(where, std::string("field \"") + key + "\" is missing");
        // The JSON library keeps whole and floating numbers apart by how they are written, so 16.0
        // is refused where 16 is accepted.
        if (!v->is_number_integer()) fail(where, std::string("field \"") + key + "\" must be a whole number");
        // Read as the widest type first: get<int>() of a huge number is undefined.
        if (v->is_number_unsigned() ? v->get<uint64_t>() > uint64_t(hi)
                                    : (v->get<int64_t>() < lo || v->get<int64_t>() > hi))
            fail(where, std::string("field \"") + key + "\" is " + v->dump() + ", outside " + std::to_string(lo) +
                            ".." + std::to_string(hi));
        return static_cast<int>(v->get<int64_t>());
    }

    // A missing field and an empty text both come back empty, and the caller decides what that
    // means: a property must have a name, while a layer may go without.
    std::string string(const json& o, const char* key, const std::string& where) {
        const json* v = find(o, key);
        if (!v) return {};
        if (!v->is_string()) fail(where, std::string("field \"") + key + "\" must be text");
        return v->get<std::string>();
    }

    // Appends to out and leaves it alone when the object has no property list. The declared type
    // decides which member of the property is filled, and the value must match that type exactly,
    // apart from whole numbers being accepted for a float.
    void properties(const json& o, const std::string& where, std::vector<Property>& out) {
        const json* list = find(o, "properties");
        if (!list) return;
        if (!list->is_array()) fail(where, "field \"properties\" must be a list");
        for (const json& p : *list) {
            if (!p.is_object()) fail(where, "a property is not an object");
            Property prop;
            prop.name = string(p, "name", where);
            if (prop.name.empty()) fail(where, "a property has no name");
            const std::string at = "property \"" + prop.name + "\"";
            std::string type = string(p, "type", where);
            if (type.empty()) type = "string";
            const json* v = find(p, "value");
            if (!v) fail(where, at + " has no value");
            // Always ends in fail(), so the code after a call to it can rely on the check having
            // passed.
            auto bad = [&](const char* want) {
                fail(where, at + " is declared " + type + " but holds " + v->dump() + " (" + want + ")");
            };
            if (type == "bool") {
                prop.type = Property::Type::Bool;
                if (!v->is_boolean()) bad("want true or false");
                prop.b = v->get<bool>();
            } else if (type == "int" || type == "object") {
                prop.type = type == "int" ? Property::Type::Int : Property::Type::Object;
                if (!v->is_number_integer()) bad("want a whole number");
                // An unsigned value is capped before it becomes signed, so that it fails the range
                // test below. Without the cap, 18446744073709551615 would turn into -1 and be
                // accepted.
                int64_t n = v->is_number_unsigned() ? int64_t(std::min<uint64_t>(v->get<uint64_t>(), INT64_MAX))
                                                    : v->get<int64_t>();
                if (n < INT32_MIN || n > INT32_MAX) bad("out of range");
                prop.i = static_cast<int32_t>(n);
            } else if (type == "float") {
                prop.type = Property::Type::Float;
                if (!v->is_number() || !std::isfinite(v->get<double>())) bad("want a number");
                prop.f = v->get<double>();
            } else if (type == "string" || type == "color" || type == "file") {
                // All three kinds keep their text in the same member; the type alone tells them
                // apart.
                prop.type = type == "string"  ? Property::Type::String
                            : type == "color" ? Property::Type::Color
                                              : Property::Type::File;
                if (!v->is_string()) bad("want text");
                prop.s = v->get<std::string>();
            } else {
                fail(where, at + " has type \"" + type + "\", which levels do not use");
            }
            // Names are unique within one list, so the lookups by name, which return the first
            // match, are never ambiguous.
            for (const Property& q : out)
                if (q.name == prop.name) fail(where, at + " is given twice");
            out.push_back(std::move(prop));
        }
    }

    // Art name of a tile's image: the part of its path after "art/", without the extension.
    static std::string spriteOfImage(const std::string& image) {
        // For example "../art/tiles/brick.png" becomes "tiles/brick". A path without "art/" is
        // kept whole apart from its extension.
        auto at = image.rfind("art/");
        std::string s = at == std::string::npos ? image : image.substr(at + 4);
        auto dot = s.rfind('.');
        // A dot counts as the start of an extension only if no slash follows it, so a dot in a
        // folder name, as in "v1.2/wall", cuts nothing off.
        if (dot != std::string::npos && s.find('/', dot) == std::string::npos) s.resize(dot);
        return s;
    }

    // Fills the table from global tile id to sprite and height that tileLayer() reads. Only tiles
    // listed one by one enter it, so a layer that uses any other id of a tileset is refused there.
    void tilesets(const json& root) {
        const json* list = find(root, "tilesets");
        if (!list) return;
        if (!list->is_array()) fail("", "field \"tilesets\" must be a list");
        for (const json& ts : *list) {
            if (!ts.is_object()) fail("", "a tileset is not an object");
            std::string name = string(ts, "name", "tileset");
            const std::string where = "tileset '" + name + "'";
            if (find(ts, "source"))
                fail(where, "is an external tileset: embed it in the map (Tilesets > Embed Tileset)");
            int first = intField(ts, "firstgid", where, 1, int(kGidMask));
            const json* tiles = find(ts, "tiles");
            if (!tiles) continue;
            if (!tiles->is_array()) fail(where, "field \"tiles\" must be a list");
            for (const json& t : *tiles) {
                if (!t.is_object()) fail(where, "a tile is not an object");
                // The upper limit keeps the sum of first and id within the id bits, so the key
                // stored below can be matched by a masked id from a layer.
                int id = intField(t, "id", where, 0, int(kGidMask) - first);
                const std::string tw = where + " tile " + std::to_string(id);
                TileInfo info;
                info.sprite = spriteOfImage(string(t, "image", tw));
                std::vector<Property> props;
                // Tile properties are read into a temporary list because they only adjust the
                // tile's sprite and height. An unknown name or a wrong type is an error, so a
                // misspelt property does not pass unnoticed.
                properties(t, tw, props);
                for (const Property& p : props) {
                    if (p.name == "sprite" && p.type == Property::Type::String)
                        info.sprite = p.s;
                    else if (p.name == "top" && p.type == Property::Type::Float && p.f > 0 && p.f <= 1)
                        info.top = static_cast<float>(p.f);
                    else
                        fail(tw, "property \"" + p.name +
                                     "\" is not a tile property (tiles take \"sprite\" text and "
                                     "\"top\", a float in (0, 1])");
                }
                // If two tilesets claim the same id, the later one replaces the earlier.
                tiles_[uint32_t(first + id)] = std::move(info);
            }
        }
    }

    // Flattens the layer tree into one list, calling itself for groups. Each layer records the
    // index of its parent and the sum of all offsets above it. The nesting check in parseMap()
    // limits how deep this can go.
    void layerList(const json& list, int parent, Vec2 offset) {
        for (const json& l : list) {
            if (!l.is_object()) fail("", "a layer is not an object");
            MapLayer layer;
            layer.name = string(l, "name", "a layer");
            layer.parent = parent;
            const std::string where = "layer '" + layer.name + "'";
            const std::string type = string(l, "type", where);
            if (const json* vis = find(l, "visible"); vis && vis->is_boolean()) layer.visible = vis->get<bool>();
            // Offsets change from pixels to tiles, and y changes sign because Tiled counts
            // downwards: an offsety of 32 with 16 pixel tiles moves the layer by -2.
            layer.offset = offset + Vec2{float(number(l, "offsetx", where, 0) / out_.tileSize),
                                         float(-number(l, "offsety", where, 0) / out_.tileSize)};
            properties(l, where, layer.properties);
            // This is the index the layer will have once it is appended, not its place in the
            // file, since image layers are skipped. Nothing may be appended before it, or the
            // links from children and objects would point at the wrong layer.
            const int index = static_cast<int>(out_.layers.size());
            if (type == "group") {
                layer.kind = MapLayer::Kind::Group;
                // The group goes in before its children, so a parent's index is always lower than
                // theirs. The local layer is moved from here, which is why its offset is read back
                // from the list below.
                out_.layers.push_back(std::move(layer));
                const json* inner = find(l, "layers");
                if (!inner || !inner->is_array()) fail(where, "field \"layers\" is missing or not a list");
                layerList(*inner, index, out_.layers[size_t(index)].offset);
            } else if (type == "tilelayer") {
                layer.kind = MapLayer::Kind::Tiles;
                tileLayer(l, where, layer);
                out_.layers.push_back(std::move(layer));
            } else if (type == "objectgroup") {
                layer.kind = MapLayer::Kind::Objects;
                const json* objs = find(l, "objects");
                if (!objs || !objs->is_array()) fail(where, "field \"objects\" is missing or not a list");
                for (const json& o : *objs) layer.objects.push_back(object(o, where, index, layer.offset));
                out_.layers.push_back(std::move(layer));
            } else if (type == "imagelayer") {
                continue;  // a designer's reference picture; the game draws its own backgrounds
            } else {
                fail(where, "has type \"" + type + "\", which is not a Tiled layer type");
            }
        }
    }

    // Reads the cells row by row from the top left and stores a Tile for each filled one. The
    // heights of all cells, filled or not, are also gathered for the collision rectangles.
    void tileLayer(const json& l, const std::string& where, MapLayer& layer) {
        if (find(l, "chunks")) fail(where, "is stored in chunks: save the map with a fixed size");
        if (std::string enc = string(l, "encoding", where); !enc.empty() && enc != "csv")
            fail(where, "is stored as " + enc + ": set Tile Layer Format to CSV in the map's properties");
        if (intField(l, "width", where, 1, kMaxTiles) != out_.width ||
            intField(l, "height", where, 1, kMaxTiles) != out_.height)
            fail(where, "is not the size of the map");
        const json* data = find(l, "data");
        if (!data || !data->is_array()) fail(where, "field \"data\" is missing or not a list");
        // The count must match exactly, as both loops below and mergeSolids() turn an index into a
        // column and row without further checks.
        if (data->size() != size_t(out_.width) * size_t(out_.height))
            fail(where, "holds " + std::to_string(data->size()) + " tiles, not width x height");
        // Tile layers are solid unless they say otherwise; a decorative layer has to set the
        // property to false.
        bool solid = true;
        if (const Property* p = layer.property("solid")) {
            if (p->type != Property::Type::Bool) fail(where, "property \"solid\" must be a bool");
            solid = p->b;
        }
        const float ox = layer.offset.x, oy = layer.offset.y;  // the map's origin included
        // Positions below are rounded to whole tiles, so a real fraction would shift tiles without
        // notice. The tolerance only allows for float error from the division by the tile size.
        if (std::fabs(ox - std::round(ox)) > 1e-4f || std::fabs(oy - std::round(oy)) > 1e-4f)
            fail(where, "is offset by part of a tile; tile layers move by whole tiles");
        std::vector<float> tops(data->size(), 0);
        for (size_t k = 0; k < data->size(); ++k) {
            const json& g = (*data)[k];
            // The parser stores whole numbers without a minus sign as unsigned, so this refuses
            // negative numbers, fractions and text. A zero stored as signed is still taken as an
            // empty cell.
            if (!g.is_number_unsigned() && !(g.is_number_integer() && g.get<int64_t>() == 0))
                fail(where, "tile " + std::to_string(k) + " is not a tile id");
            // A flipped tile is looked up as the plain one: 0x80000005 becomes 5. The stored Tile
            // carries no flip.
            uint32_t gid = static_cast<uint32_t>(g.get<uint64_t>() & kGidMask);
            if (gid == 0) continue;
            auto it = tiles_.find(gid);
            if (it == tiles_.end()) fail(where, "tile id " + std::to_string(gid) + " is in no tileset of the map");
            Tile t;
            t.x = int(k % size_t(out_.width)) + int(std::lround(ox));
            // Rows count down in the file and up in the world. In a map 10 wide and 5 high, cell
            // 23 is column 3 of row 2, which lands at y = 5 - 1 - 2 = 2 before the offset.
            t.y = out_.height - 1 - int(k / size_t(out_.width)) + int(std::lround(oy));
            t.sprite = it->second.sprite;
            t.top = it->second.top;
            tops[k] = t.top;
            layer.tiles.push_back(std::move(t));
        }
        if (solid) mergeSolids(tops, layer);
    }

    // Row runs of equal height, then runs of full tiles stacked with the same extent become one.
    void mergeSolids(const std::vector<float>& tops, MapLayer& layer) {
        const int w = out_.width, h = out_.height;
        // The same rounding as for the tiles, so rectangles and pictures line up.
        const Vec2 off{std::round(layer.offset.x), std::round(layer.offset.y)};
        std::map<std::pair<int, int>, size_t> open, next;  // (x0, x1) of full runs ending at the row above
        for (int row = 0; row < h; ++row) {
            const int y = h - 1 - row;
            next.clear();
            for (int x = 0; x < w;) {
                float top = tops[size_t(row) * size_t(w) + size_t(x)];
                if (top == 0) {
                    ++x;
                    continue;
                }
                int x1 = x + 1;
                while (x1 < w && tops[size_t(row) * size_t(w) + size_t(x1)] == top) ++x1;
                // Only full-height runs are joined downwards, since above a lower tile there is a
                // gap that must stay open. The extent must be identical: a run over columns 2 to 5
                // below one over 2 to 6 starts a rectangle of its own.
                auto it = top == 1 ? open.find({x, x1}) : open.end();
                if (it != open.end()) {
                    SolidRect& r = layer.solids[it->second];
                    // The rectangle grows downwards with its top edge fixed: one at y 4 with
                    // height 1 is at y 2 with height 3 after two more rows.
                    r.min.y -= 1;
                    r.size.y += 1;
                    next[{x, x1}] = it->second;
                } else {
                    // Runs are remembered by index because adding a rectangle can move the whole
                    // list in memory.
                    layer.solids.push_back({Vec2{float(x), float(y)} + off, Vec2{float(x1 - x), top}});
                    if (top == 1) next[{x, x1}] = layer.solids.size() - 1;
                }
                x = x1;
            }
            // Only runs seen in this row carry on to the next, so a row without a matching run
            // closes the rectangle above it.
            open.swap(next);
        }
    }

    // Converts one object to world units and refuses the Tiled features that levels do not use.
    // Until the id, name and class are known, errors can name only the layer; after that they
    // describe the object.
    MapObject object(const json& o, const std::string& layerWhere, int layerIndex, Vec2 offset) {
        if (!o.is_object()) fail(layerWhere, "an object is not an object");
        // Counted over all layers, so splitting objects among layers does not get past the limit.
        if (++objectCount_ > kMaxObjects) fail(layerWhere, "holds too many objects");
        MapObject m;
        m.layer = layerIndex;
        m.id = intField(o, "id", layerWhere, 1, INT32_MAX);
        m.name = string(o, "name", layerWhere);
        m.cls = string(o, "class", layerWhere);
        // Tiled writes the class under either key, depending on its version; "class" wins if both
        // are filled.
        if (m.cls.empty()) m.cls = string(o, "type", layerWhere);
        const std::string where = m.describe(file_);
        if (find(o, "template"))
            fail(where, "is an instance of an object template; detach it (Object > Detach Template)");
        if (find(o, "text")) fail(where, "is a text object; levels draw their own texts");
        if (number(o, "rotation", where, 0) != 0) fail(where, "is rotated; level objects stand upright");
        const double ts = out_.tileSize;
        const double px = number(o, "x", where, 0, true), py = number(o, "y", where, 0, true);
        const double pw = number(o, "width", where, 0), ph = number(o, "height", where, 0);
        if (pw < 0 || ph < 0) fail(where, "has a negative size");
        // Takes pixels from the top-left corner, y down, to tiles with y up. With 16 pixel tiles
        // and a map 10 high, (32, 48) becomes (2, 7), plus the layer's offset.
        auto world = [&](double x, double y) { return Vec2{float(x / ts), float(out_.height - y / ts)} + offset; };
        m.size = {float(pw / ts), float(ph / ts)};
        auto flag = [&](const char* key) {
            const json* v = find(o, key);
            return v && v->is_boolean() && v->get<bool>();
        };
        if (find(o, "gid")) {
            m.shape = Shape::Tile;  // a tile object's y is its bottom edge
            m.pos = world(px, py);
        } else if (flag("point")) {
            m.shape = Shape::Point;
            m.size = {};
            m.pos = world(px, py);
        } else if (const json* line = find(o, "polyline") ? find(o, "polyline") : find(o, "polygon")) {
            m.shape = find(o, "polyline") ? Shape::Polyline : Shape::Polygon;
            if (!line->is_array() || line->empty()) fail(where, "has an empty or broken point list");
            for (const json& p : *line) {
                if (!p.is_object()) fail(where, "has a point that is not an object");
                // Points are stored relative to the object, so its position is added first and
                // they end up as world coordinates. The size is cleared below, leaving the points
                // to give the extent.
                m.points.push_back(world(px + number(p, "x", where, 0, true), py + number(p, "y", where, 0, true)));
            }
            m.size = {};
            m.pos = world(px, py);
        } else {
            m.shape = flag("ellipse") ? Shape::Ellipse : Shape::Rectangle;
            // A rectangle's y is its top edge in Tiled, so the height is added to get the
            // bottom-left corner. With y 48 and height 32 in that same map, the bottom is at pixel
            // 80, which is world y 5.
            m.pos = world(px, py + ph);
        }
        properties(o, where, m.properties);
        return m;
    }

    struct TileInfo {
        std::string sprite;
        // A tile without the property fills its cell and so can be joined with tiles below it.
        float top = 1;
    };
    const std::string& path_;
    std::string file_;
    MapData& out_;
    std::map<uint32_t, TileInfo> tiles_;
    size_t objectCount_ = 0;
};

// Created on first use and shared by reportMapError() and takeMapError() for the life of the
// program.
std::vector<std::string>& pendingErrors() {
    static std::vector<std::string> e;
    return e;
}

// Returns the first match or null. The pointer leads into the list, so it is valid only until the
// list changes.
template <class T>
const Property* findProperty(const std::vector<T>& list, std::string_view n) {
    for (const auto& p : list)
        if (p.name == n) return &p;
    return nullptr;
}

}  // namespace

// The names are the ones the loader accepts for a property's type, apart from the fallback for a
// value outside the enum.
const char* typeName(Property::Type t) {
    switch (t) {
        case Property::Type::Bool:
            return "bool";
        case Property::Type::Int:
            return "int";
        case Property::Type::Float:
            return "float";
        case Property::Type::String:
            return "string";
        case Property::Type::Color:
            return "color";
        case Property::Type::File:
            return "file";
        case Property::Type::Object:
            return "object";
    }
    return "?";
}

const Property* MapObject::property(std::string_view n) const { return findProperty(properties, n); }
const Property* MapLayer::property(std::string_view n) const { return findProperty(properties, n); }
const Property* MapData::property(std::string_view n) const { return findProperty(properties, n); }

// Gives for example "object 12 'door' (Exit) in a.tmj", leaving out whatever is empty. The reader
// uses it for its own errors as well.
std::string MapObject::describe(std::string_view file) const {
    std::string s = "object " + std::to_string(id);
    if (!name.empty()) s += " '" + name + "'";
    if (!cls.empty()) s += " (" + cls + ")";
    if (!file.empty()) s += " in " + std::string(file);
    return s;
}

// Searches every layer in turn and returns the first object with this id, or null. The pointer is
// valid only while the map's layers and objects stay unchanged.
const MapObject* MapData::object(int32_t id) const {
    for (const MapLayer& l : layers)
        for (const MapObject& o : l.objects)
            if (o.id == id) return &o;
    return nullptr;
}

// On false, out is an empty map and error holds one message; on success error is not touched. The
// size and nesting checks come before the parser, so an oversized or very deep text is refused
// before a document is built from it.
bool parseMap(std::string_view text, const std::string& path, MapData& out, std::string& error) {
    out = MapData{};
    if (text.size() > kMaxFileBytes) {
        error = files::overCap(fileName(path), text.size(), kMaxFileBytes, "a level map");
        return false;
    }
    if (!files::jsonNestingWithin(text)) {
        error = fileName(path) + ": is not a Tiled map (" + files::tooDeep("it") + ")";
        return false;
    }
    // The last argument turns parser exceptions off, so broken JSON comes back as a discarded
    // value.
    json root = json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        error = fileName(path) + ": is not a Tiled map (not valid JSON)";
        return false;
    }
    try {
        Reader(path, out).run(root);
    } catch (const Fail& f) {
        error = f.message;
        out = MapData{};
        return false;
    } catch (const std::exception& e) {  // nlohmann's own, should a check above have missed a case
        error = fileName(path) + ": " + e.what();
        out = MapData{};
        return false;
    }
    return true;
}

// If the file cannot be read, out keeps what it held before; it is reset only once parsing starts.
bool loadMap(const std::string& path, MapData& out, std::string& error) {
    std::string text, why;
    if (!files::readCapped(path, kMaxFileBytes, "a level map", text, why)) {
        error = fileName(path) + ": cannot read the map file (" + why + ")";
        return false;
    }
    return parseMap(text, path, out, error);
}

// Like loadMap(), but takes a scene name and reads through the game's data files.
bool loadDataMap(std::string_view sceneName, MapData& out, std::string& error) {
    const std::string path = dataMapPath(sceneName);
    std::string text, why;
    if (!files::readData(path, text, &why, kMaxFileBytes)) {
        error = fileName(path) + ": cannot read the map file (" + why + ")";
        return false;
    }
    return parseMap(text, path, out, error);
}

// Reads the file to find out but does not parse it, so true does not mean that the map will load.
// A file over the size limit counts as missing.
bool dataMapExists(std::string_view sceneName) {
    std::string text;
    return files::readData(dataMapPath(sceneName), text, nullptr, kMaxFileBytes);
}

std::string dataMapPath(std::string_view sceneName) { return "maps/" + std::string(sceneName) + ".tmj"; }

void reportMapError(std::string message) { pendingErrors().push_back(std::move(message)); }

// Hands out the oldest error and drops the rest, so one call empties the list. Returns false and
// leaves message alone when there is none.
bool takeMapError(std::string& message) {
    auto& e = pendingErrors();
    if (e.empty()) return false;
    message = std::move(e.front());
    e.clear();
    return true;
}

}  // namespace ff::maps
