// A small level map made in the test: 40 x 12 tiles of 10 px, solid ground in the two bottom rows
// (its top at y = 2), the start at x = 2, one grunt at x = 12 in the group layer "Enemies", the door at
// x = 30. Tests add, change or drop parts, then write it where a scene can load it.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace ff::test {

using nlohmann::json;

// Builds a Tiled map as JSON in memory and saves it for a scene to load. The constructor lays the
// tiles and a fixed order of layers, then places the start, the grunt and the door. Shapes are
// given in world units with y up, turned into pixels with y down, and passed to one function that
// numbers them. Tests use those numbers to find or drop objects before writing the file.
inline json prop(const char* name, const char* type, json value) {
    return {{"name", name}, {"type", type}, {"value", std::move(value)}};
}

class FixtureMap {
public:
    static constexpr int kW = 40, kH = 12, kTs = 10;
    static constexpr float kGroundTop = 2;

    FixtureMap() {
        json data = json::array();
        // Rows run from the top down, so rows 10 and 11 are the ground. A cell holds the tile's id
        // plus firstgid: 1 is the top tile (id 0), 2 the fill (id 1), and 0 an empty cell.
        for (int row = 0; row < kH; ++row)
            for (int x = 0; x < kW; ++x) data.push_back(row >= kH - 2 ? (row == kH - 2 ? 1 : 2) : 0);
        json tiles = json::array({{{"id", 0}, {"image", "../art/world/ground_top.svg"}},
                                  {{"id", 1}, {"image", "../art/world/ground_fill.svg"}}});
        map = {{"type", "map"},
               {"orientation", "orthogonal"},
               {"infinite", false},
               {"width", kW},
               {"height", kH},
               {"tilewidth", kTs},
               {"tileheight", kTs},
               {"properties", json::array()},
               {"tilesets", json::array({{{"firstgid", 1}, {"name", "world"}, {"tiles", tiles}}})},
               {"layers",
                json::array(
                    {{{"type", "tilelayer"}, {"name", "Ground"}, {"width", kW}, {"height", kH}, {"data", data}},
                     {{"type", "objectgroup"}, {"name", "Level"}, {"objects", json::array()}},
                     {{"type", "group"},
                      {"name", "Enemies"},
                      {"layers",
                       json::array({{{"type", "objectgroup"}, {"name", "Wave"}, {"objects", json::array()}}})}}})}};
        // These come after the map is assigned, since level() and wave() reach into its layers by
        // position. The three objects get ids 1, 2 and 3.
        start = point(level(), "LevelManager", 2, kGroundTop);
        grunt = point(wave(), "Enemy", 12, kGroundTop);
        door = rect(level(), "Door", 29, kGroundTop, 2, 3);
    }

    json& level() { return map["layers"][1]["objects"]; }
    json& wave() { return map["layers"][2]["layers"][0]["objects"]; }
    // Throws when neither list has the id. The reference points into the list's own storage, so
    // adding to or removing from that list can invalidate it.
    json& object(int id) {
        for (json* list : {&level(), &wave()})
            for (json& o : *list)
                if (o["id"] == id) return o;
        throw std::out_of_range("no object " + std::to_string(id));
    }
    // An unknown id changes nothing, and a removed id is not handed out again.
    void remove(int id) {
        for (json* list : {&level(), &wave()})
            for (size_t i = 0; i < list->size(); ++i)
                if ((*list)[i]["id"] == id) list->erase(i);
    }

    // World units in, Tiled pixels out (y down from the top edge).
    int point(json& list, const std::string& cls, float x, float y, json props = json::array()) {
        return add(list,
                   {{"class", cls}, {"x", x * kTs}, {"y", (kH - y) * kTs}, {"point", true}, {"properties", props}});
    }
    int rect(json& list, const std::string& cls, float left, float bottom, float w, float h,
             json props = json::array()) {
        // Tiled places a rectangle by its top left corner, so the height is subtracted too: the
        // door, with bottom 2 and height 3, gets y = (12 - 2 - 3) x 10 = 70.
        return add(list, {{"class", cls},
                          {"x", left * kTs},
                          {"y", (kH - bottom - h) * kTs},
                          {"width", w * kTs},
                          {"height", h * kTs},
                          {"properties", props}});
    }
    int polyline(json& list, float x0, float y0, float x1, float y1) {
        // Points are offsets from the first one, with y flipped: a line from (5, 2) to (5, 6)
        // starts at pixel (50, 100) and its second point is (0, -40).
        return add(list, {{"class", ""},
                          {"x", x0 * kTs},
                          {"y", (kH - y0) * kTs},
                          {"polyline",
                           json::array({{{"x", 0}, {"y", 0}}, {{"x", (x1 - x0) * kTs}, {"y", (y0 - y1) * kTs}}})}});
    }

    // Writes <dir>/<scene>.tmj and returns its path.
    std::string write(const std::filesystem::path& dir, const std::string& scene) const {
        std::filesystem::create_directories(dir);
        std::string path = (dir / (scene + ".tmj")).string();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(path) << map.dump(1);
        return path;
    }

    json map;
    int start = 0, grunt = 0, door = 0;

private:
    int add(json& list, json o) {
        o["id"] = nextId_;
        o["name"] = "";
        list.push_back(std::move(o));
        return nextId_++;
    }
    int nextId_ = 1;
};

}  // namespace ff::test
