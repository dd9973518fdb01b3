// Reading Tiled maps: tiles merged into few solid rectangles, Tiled's pixels turned into world units,
// and custom properties with their types.
#include <gtest/gtest.h>

#include <string>

#include "FixtureMap.h"
#include "platform/maps.h"

using namespace ff;
using namespace ff::test;

namespace {

maps::MapData parsed(const json& map) {
    maps::MapData data;
    std::string error;
    EXPECT_TRUE(maps::parseMap(map.dump(), "Fixture.tmj", data, error)) << error;
    return data;
}

// Tile rows drawn top row first: '#' a full tile, '=' a thin platform tile (top 0.5), '.' nothing.
json withTiles(const std::vector<std::string>& rows) {
    FixtureMap m;
    m.map["height"] = static_cast<int>(rows.size());
    m.map["width"] = static_cast<int>(rows[0].size());
    m.map["tilesets"][0]["tiles"].push_back(
        {{"id", 2}, {"image", "../art/world/platform_mid.svg"}, {"properties", {prop("top", "float", 0.5)}}});
    json data = json::array();
    for (const std::string& r : rows)
        for (char c : r) data.push_back(c == '#' ? 2 : c == '=' ? 3 : 0);
    json& ground = m.map["layers"][0];
    ground["data"] = data;
    ground["width"] = m.map["width"];
    ground["height"] = m.map["height"];
    m.map["layers"] = json::array({ground});
    return m.map;
}

TEST(MapLoaderTest, SolidTilesMergeIntoAsFewRectanglesAsTheyAllow) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        std::vector<maps::SolidRect> solids;  // min, size; in the order rows are read, top first
    };
    const Case cases[] = {
        {"a slab", {"....", "####", "####"}, {{{0, 0}, {4, 2}}}},
        {"a wall on a floor", {"#...", "#...", "####"}, {{{0, 1}, {1, 2}}, {{0, 0}, {4, 1}}}},
        {"a gap splits the floor", {"##.#"}, {{{0, 0}, {2, 1}}, {{3, 0}, {1, 1}}}},
        {"thin tiles keep their height and never stack", {"==..", "==.."}, {{{0, 1}, {2, 0.5f}}, {{0, 0}, {2, 0.5f}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        maps::MapData d = parsed(withTiles(c.rows));
        ASSERT_EQ(d.layers.size(), 1u);
        const auto& got = d.layers[0].solids;
        ASSERT_EQ(got.size(), c.solids.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].min, c.solids[i].min) << i;
            EXPECT_EQ(got[i].size, c.solids[i].size) << i;
        }
    }
}

TEST(MapLoaderTest, PixelsBecomeWorldUnitsFromTheOriginWithPropertiesTyped) {
    FixtureMap m;
    m.map["properties"] = {prop("originX", "int", -5), prop("originY", "int", 3)};
    m.map["layers"][1]["offsetx"] = 10;  // one tile right
    m.object(m.grunt)["properties"] = {prop("speed", "float", 4.5), prop("damage", "int", 7),
                                       prop("patrol", "object", m.door), prop("sprite", "string", "x")};
    int path = m.polyline(m.wave(), 10, 2, 14, 5);
    maps::MapData d = parsed(m.map);

    const maps::MapObject* start = d.object(m.start);
    ASSERT_TRUE(start);
    EXPECT_EQ(start->shape, maps::Shape::Point);
    EXPECT_EQ(start->pos, (Vec2{2 - 5 + 1, 2 + 3}));  // the layer's offset moves its objects
    const maps::MapObject* door = d.object(m.door);
    EXPECT_EQ(door->pos, (Vec2{29 - 5 + 1, 2 + 3}));  // a rectangle's bottom-left corner
    EXPECT_EQ(door->size, (Vec2{2, 3}));
    const maps::MapObject* line = d.object(path);
    ASSERT_EQ(line->points.size(), 2u);
    EXPECT_EQ(line->points[1], (Vec2{14 - 5, 5 + 3}));
    // Tiles sit on the same grid: the ground's top row is y = 1 + originY.
    EXPECT_EQ(d.layers[0].solids.at(0).min, (Vec2{-5, 3}));

    const maps::MapObject* grunt = d.object(m.grunt);
    EXPECT_EQ(grunt->property("speed")->f, 4.5);
    EXPECT_EQ(grunt->property("damage")->i, 7);
    EXPECT_EQ(grunt->property("patrol")->type, maps::Property::Type::Object);
    EXPECT_EQ(grunt->property("patrol")->i, m.door);
    EXPECT_EQ(grunt->layer, 3);  // Ground, Level, Enemies, Wave
    EXPECT_EQ(d.layers[3].parent, 2);
}

}  // namespace
