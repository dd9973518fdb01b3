// Every shipped level map, read by the game's own loader and checked before anyone plays it: a start,
// one door, enemies two levels below one parent, a declared time bound, nothing outside the map,
// enemies and their patrols on the ground, and every enemy, pickup, chest, checkpoint and the door
// reachable from the start by walking and jumping as the game's fighter jumps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "LevelMapsReach.h"
#include "content/MapObjects.h"
#include "platform/physics2d.h"
#include "player/Player.h"

using namespace ff;
using namespace ff::test;

namespace {

// Turns the level key ranges into one parameterised test per map. The test registers the object
// kinds, loads the map and hands it to problems, which returns text lines that become separate
// failures. What counts as reachable rests on FighterMoves, measured once by FighterProbe on a
// live player and shared through fighter(). A last test feeds problems two built maps, so the
// checker is itself checked. Kinds must be registered before problems runs, because isEnemy looks
// them up.
std::vector<std::string> shippedLevels() {
    std::vector<std::string> names;
    for (int n = keys::kFirstLevel; n <= keys::kLastLevel; ++n) names.push_back(levelKey(n));
    for (int n = keys::kFirstBossLevel; n <= keys::kLastBossLevel; ++n) names.push_back(bossLevelKey(n));
    return names;
}

// A class that is not in the kind table gives null and counts as no enemy, so the answer depends
// on registerLevelObjectKinds having run.
bool isEnemy(const maps::MapObject& o) {
    const MapObjectKind* k = findMapObjectKind(o.cls);
    return k && k->isEnemy;
}
// Enemies are recognised through the kind table and the rest by class name, so a new kind of
// pickup is checked for reachability once its name is in this list.
bool mustBeReached(const maps::MapObject& o) {
    static const std::vector<std::string> kinds{"SwordPickup",     "BowPickup", "GunPickup",  "HeartPickup",
                                                "CharacterPickup", "Chest",     "CheckPoint", "Door"};
    return isEnemy(o) || std::find(kinds.begin(), kinds.end(), o.cls) != kinds.end();
}
// A rectangle's pos is its bottom-left corner, so the ground and reach checks take the middle of
// its lower edge instead. A point has no size and stands where it is.
Vec2 feetOf(const maps::MapObject& o) { return o.shape == maps::Shape::Point ? o.pos : o.bottomCentre(); }

// The fighter's jump, air jump and walk, measured on the game's own player in a small level.
class FighterProbe : public LevelFixture {
public:
    // Test leaves TestBody pure virtual; the empty body lets fighter() create a probe by hand,
    // outside the test runner. For the same reason begin and end have to run the set-up and
    // tear-down themselves.
    void TestBody() override {}
    void begin() { SetUp(); }
    void end() { TearDown(); }
    // Speeds are worked out from heights: a body that rises h under gravity g left the ground at
    // sqrt(2gh). With g = 20 and a rise of 2.5 that is sqrt(100) = 10. A jump that lifts nothing
    // gives 0, which the last test in this file asserts against.
    FighterMoves measure() {
        FixtureMap m;
        m.object(m.grunt)["x"] = 38 * FixtureMap::kTs;  // out of the way
        load(m, "JumpProbe");
        Player& p = *Player::instance;
        Object& body = *p._Player;
        auto* rb = body.get<Rigidbody2D>();
        auto* box = body.get<BoxCollider2D>();
        FighterMoves f;
        f.gravity = std::fabs(physics2d::gravity().y) * rb->gravityScale;
        // Stores the collider's full width and the height of its upper edge above the body's
        // origin, not its full height.
        if (box) f.box = {box->size.x, box->offset.y + box->size.y * 0.5f};
        // The fighter settles first, so that ground is its resting height and the jump starts from
        // standing.
        seconds(0.5f);
        auto y = [&] { return body.transform().position().y; };
        const float ground = y();
        p.Jumping();
        float top = ground;
        // The first three frames run whatever the velocity is, since the jump may not show in it
        // at once. After that the loop ends when the rise ends, or at 120 frames.
        for (int i = 0; i < 120 && (i < 3 || rb->velocity().y > 0); ++i) w.step(kFrame), top = std::max(top, y());
        p.Jumping();  // the air jump, at the top of the first
        float top2 = top;
        for (int i = 0; i < 120 && (i < 3 || rb->velocity().y > 0); ++i) w.step(kFrame), top2 = std::max(top2, y());
        // The fighter has to come down from the air jump before the walk is timed.
        seconds(1.5f);
        f.jump = std::sqrt(2 * f.gravity * (top - ground));
        f.airJump = std::sqrt(2 * f.gravity * (top2 - top));
        const float x0 = body.transform().position().x;
        p.btnMovements(1);
        seconds(0.5f);
        p.stopMovement();
        // Average speed over the half second, including whatever time the walk takes to get going.
        f.speed = (body.transform().position().x - x0) / 0.5f;
        return f;
    }
};

// Measuring needs a whole level, so it is done on the first call and the result kept for the later
// tests in the same run.
const FighterMoves& fighter() {
    static std::optional<FighterMoves> f;
    if (!f) {
        FighterProbe probe;
        probe.begin();
        f = probe.measure();
        probe.end();
    }
    return *f;
}

// What is wrong with a map, one line each, naming the map, the object and the reason.
std::vector<std::string> problems(const maps::MapData& map, const std::string& name, const FighterMoves& f) {
    std::vector<std::string> out;
    const std::string file = name + ".tmj";
    std::string error;
    // The remaining checks rely on a map that checkMap accepts, so its error is returned alone.
    if (!checkMap(map, error)) return {error};
    const maps::Property* limit = map.property("timeLimit");
    if (!limit || limit->f <= 0 || limit->f > 3600)
        out.push_back(file + ": declares no time bound (map property timeLimit, game seconds, 0 to 3600)");
    // rfind with position 0 matches at the start of the name only, so this is a prefix test.
    const bool bossLevel = name.rfind("BossLevel", 0) == 0;
    const maps::Property* boss = map.property("isboss");
    // The name and the flag must agree in both directions. A map without the isboss property
    // counts as an ordinary level.
    if (bossLevel != (boss && boss->b))
        out.push_back(file + (bossLevel ? ": a boss level without isboss" : ": isboss set on an ordinary level"));

    const Box bounds{map.origin.x, map.origin.y, map.origin.x + map.width, map.origin.y + map.height};
    // The margin of a thousandth lets objects that touch the border pass despite float rounding.
    auto inside = [&](Vec2 p) {
        return p.x >= bounds.x0 - 1e-3f && p.x <= bounds.x1 + 1e-3f && p.y >= bounds.y0 - 1e-3f &&
               p.y <= bounds.y1 + 1e-3f;
    };
    LevelReach reach(map, f);
    const maps::MapObject* start = nullptr;
    int bosses = 0;
    for (const maps::MapLayer& l : map.layers)
        for (const maps::MapObject& o : l.objects) {
            const std::string where = o.describe(file);
            // Bottom-left and top-right corners are enough for a rectangle; a polyline has its
            // points tested as well.
            bool in = inside(o.pos) && inside(o.pos + o.size);
            for (Vec2 p : o.points) in = in && inside(p);
            if (!in) out.push_back(where + ": lies outside the map");
            if (o.cls == "LevelManager") start = &o;
            if (o.cls == "Boss") ++bosses;
            if (!isEnemy(o)) continue;
            const Vec2 feet = feetOf(o);
            if (!reach.onGround(feet)) out.push_back(where + ": does not stand on the ground");
            if (const maps::Property* p = o.property("patrol"))
                if (const maps::MapObject* path = map.object(p->i)) {
                    // The path may be drawn in either direction, so its leftmost and rightmost
                    // points are looked up rather than taken as first and last. Their heights are
                    // not used: the patrol is tested at the enemy's own feet.
                    auto [lo, hi] = std::minmax_element(path->points.begin(), path->points.end(),
                                                        [](Vec2 a, Vec2 b) { return a.x < b.x; });
                    // Samples every half unit: a path from 10 to 12 is tested at 10, 10.5, 11,
                    // 11.5 and 12. The margin keeps the last sample despite rounding, and min
                    // stops it from passing the end.
                    for (float x = lo->x; x <= hi->x + 1e-3f; x += 0.5f)
                        if (!reach.onGround({std::min(x, hi->x), feet.y})) {
                            out.push_back(where + ": its patrol leaves the ground at x = " + std::to_string(x));
                            // One line per patrol is enough; a wide gap would otherwise be
                            // reported at each sample.
                            break;
                        }
                }
        }
    if (bossLevel && bosses != 1)
        out.push_back(file + ": a boss level holds one Boss, this one " + std::to_string(bosses));
    // The search needs a start position, so a map without a LevelManager returns with what was
    // found so far.
    if (!start) return out;
    reach.search(start->pos);
    // A second pass, because an object may come before the start in the layers and reached can
    // answer only after search. Enemies get a wider first tolerance, 1.5 against 1.0.
    for (const maps::MapLayer& l : map.layers)
        for (const maps::MapObject& o : l.objects)
            if (mustBeReached(o) && !reach.reached(feetOf(o), isEnemy(o) ? 1.5f : 1.0f, 1.0f))
                out.push_back(o.describe(file) + ": cannot be reached by walking and jumping from the start");
    return out;
}

class ShippedLevel : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedLevel, LoadsAndEveryPartIsWhereAPlayerCanGetTo) {
    registerLevelObjectKinds();
    const std::string name = GetParam();
    maps::MapData map;
    std::string error;
    ASSERT_TRUE(maps::loadMap(std::string(FF_DATA_DIR) + "/maps/" + name + ".tmj", map, error)) << error;
    // Problems are added as non-fatal failures, so one run lists everything wrong with the map.
    for (const std::string& p : problems(map, name, fighter())) ADD_FAILURE() << p;
}

// The level name becomes the test's suffix, so a failing map can be seen and filtered by name.
INSTANTIATE_TEST_SUITE_P(AllMaps, ShippedLevel, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& info) { return info.param; });

// The checker itself: a chest far over every jump is found out, one on a low platform is not.
TEST(LevelMapsCheck, FindsAChestNoJumpReachesAndAcceptsOneOnALowPlatform) {
    registerLevelObjectKinds();
    const FighterMoves& f = fighter();
    ASSERT_GT(f.jump, 0);
    ASSERT_GT(f.airJump, 0);
    ASSERT_GT(f.speed, 0);
    // The two heights fall on either side of what the jumps can reach; the rest of the map is
    // built alike.
    for (float height : {3.0f, 30.0f}) {
        FixtureMap m;
        m.map["height"] = 40;
        json& ground = m.map["layers"][0];
        json data = json::array();
        // Rows are written from the top, so 38 and 39 are the two ground rows at the bottom and
        // the 38 above them are empty.
        for (int row = 0; row < 40; ++row)
            for (int x = 0; x < FixtureMap::kW; ++x) data.push_back(row >= 38 ? (row == 38 ? 1 : 2) : 0);
        ground["data"] = data;
        ground["height"] = 40;
        const float top = FixtureMap::kGroundTop + height;
        // The platform spans x 18 to 22 with its upper edge at top, so the chest at x = 20 stands
        // on its middle.
        m.rect(m.level(), "Ground", 18, top - 1, 4, 1);
        m.point(m.level(), "Chest", 20, top);
        // Everything was placed for the fixture's 12 rows: in 40 rows it moves down by 28.
        for (json* list : {&m.level(), &m.wave()})
            for (json& o : *list) o["y"] = o["y"].get<double>() + 28 * FixtureMap::kTs;
        // A valid time bound keeps that check quiet, leaving the chest as the one possible
        // complaint.
        m.map["properties"].push_back(prop("timeLimit", "float", 60.0));
        maps::MapData map;
        std::string error;
        ASSERT_TRUE(maps::parseMap(m.map.dump(), "Probe.tmj", map, error)) << error;
        auto found = problems(map, "Probe", f);
        if (height < 10) {
            EXPECT_TRUE(found.empty()) << found.front();
        } else {
            // Exactly one problem also shows that the moved start, enemy and door still pass.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_NE(found[0].find("(Chest) in Probe.tmj: cannot be reached"), std::string::npos) << found[0];
        }
    }
}

}  // namespace
