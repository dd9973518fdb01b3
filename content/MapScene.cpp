#include "content/MapScene.h"

#include <cmath>
#include <map>
#include <set>

#include "ads/BigBanner.h"
#include "analytics/AnalyticsManagers.h"
#include "content/AdObjects.h"
#include "content/Build.h"
#include "content/LevelInterface.h"
#include "content/MapObjects.h"
#include "content/Parallax.h"
#include "content/Scenes.h"
#include "level/LevelManager.h"
#include "platform/physics2d.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {

using maps::MapData;
using maps::MapLayer;
using maps::MapObject;
using maps::Property;

struct MapPropertyRule {
    const char* name;
    Property::Type type;
};
// originX and originY are read by the loader itself.
constexpr MapPropertyRule kMapProperties[] = {{"isboss", Property::Type::Bool}, {"music", Property::Type::String},
                                              {"sky", Property::Type::String},  {"timeLimit", Property::Type::Float},
                                              {"originX", Property::Type::Int}, {"originY", Property::Type::Int}};

std::string fileOf(const MapData& m) {
    auto slash = m.file.find_last_of('/');
    return slash == std::string::npos ? m.file : m.file.substr(slash + 1);
}

std::string joined(const std::vector<std::string>& names) {
    std::string s;
    for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

bool checkObject(const MapData& map, const MapObject& o, const std::set<int32_t>& referenced, std::string& error) {
    const std::string where = o.describe(fileOf(map));
    if (o.cls.empty()) {
        if (referenced.count(o.id)) return true;  // a patrol path, a lift's path, a side box
        error = where + ": has no class; give it one of the templates (" + joined(mapObjectKindNames()) + ")";
        return false;
    }
    const MapObjectKind* kind = findMapObjectKind(o.cls);
    if (!kind) {
        error = where + ": unknown template '" + o.cls + "' (templates: " + joined(mapObjectKindNames()) + ")";
        return false;
    }
    if (kind->needsArea && (o.shape != maps::Shape::Rectangle || o.size.x <= 0 || o.size.y <= 0)) {
        error = where + ": a " + o.cls + " must be a rectangle with a width and a height";
        return false;
    }
    for (const MapPropertySpec& s : kind->properties)
        if (s.required && !o.property(s.name)) {
            error = where + ": property \"" + s.name + "\" (" + maps::typeName(s.type) + ") is missing; a " + o.cls +
                    " needs it";
            return false;
        }
    for (const Property& p : o.properties) {
        const MapPropertySpec* declared = nullptr;
        for (const MapPropertySpec& s : kind->properties)
            if (s.name == p.name) declared = &s;
        if (!declared) {
            std::vector<std::string> known;
            for (const MapPropertySpec& s : kind->properties) known.push_back(s.name);
            error = where + ": property \"" + p.name + "\" is not a property of " + o.cls +
                    (known.empty() ? " (it takes none)" : " (it takes " + joined(known) + ")");
            return false;
        }
        // An int where a float is wanted is what Tiled writes for 3 typed as int: say so rather than guess.
        if (declared->type != p.type) {
            error = where + ": property \"" + p.name + "\" is " + maps::typeName(p.type) + ", but " + o.cls + "'s " +
                    p.name + " is " + maps::typeName(declared->type);
            return false;
        }
    }
    return true;
}

// The backdrop of each "sky": a sky that rides with the camera (so it fills the view at any height
// and zoom), then layers from far to near hung from the start's height. "none" draws none.
struct BackdropLayer {
    const char* name;
    const char* sprite;
    Vec2 size;
    float factor, dy;
    int order;
};
struct Backdrop {
    const char* sky;
    const char* skySprite;
    std::vector<BackdropLayer> layers;
};
const std::vector<Backdrop>& backdrops() {
    static const std::vector<Backdrop> all{
        {"day",
         "bg/sky_day",
         {{"Clouds", "bg/clouds", {34, 6}, 0.15f, 9, -95},
          {"Hills", "bg/far_hills", {30, 8.2f}, 0.5f, -1, -90},
          {"Trees", "bg/near_trees", {24, 5.6f}, 0.75f, -1.5f, -80}}},
        {"dusk",
         "bg/sky_dusk",
         {{"City", "bg/far_city", {30, 8.2f}, 0.5f, -1, -90},
          {"Streets", "bg/near_city", {24, 5.6f}, 0.75f, -1.5f, -80}}},
        {"snow",
         "bg/sky_snow",
         {{"Clouds", "bg/clouds", {34, 6}, 0.15f, 9, -95},
          {"Mountains", "bg/far_mountains", {30, 8.2f}, 0.5f, -1, -90},
          {"Pines", "bg/near_pines", {24, 5.6f}, 0.75f, -1.5f, -80}}},
        {"cave",
         "bg/sky_cave",
         {{"Rock", "bg/far_cave", {30, 8.2f}, 0.5f, -1, -90},
          {"Spires", "bg/near_cave", {24, 5.6f}, 0.75f, -1.5f, -80}}},
    };
    return all;
}

// How many tiles of width T a strip needs: n tiles cover (n - 1) T / 2 either side of the camera, which
// must reach past half the widest view (21:9 at the widest zoom: 11.5 x 21 / 9 = 26.8 units) and the
// camera's kick on top.
int tilesToCover(float tileWidth) {
    constexpr float kHalfView = 26.8f + 0.5f;
    return static_cast<int>(std::ceil(2 * kHalfView / tileWidth)) + 1;
}

void buildBackdrop(World& w, const std::string& sky, float y0) {
    for (const Backdrop& b : backdrops()) {
        if (sky != b.sky) continue;
        buildParallaxLayer(w, "Sky", b.skySprite, {8, 32}, tilesToCover(8), 0.0f, -16, -100).get<Parallax>()->followY =
            1;
        // Hung for the camera at rest over the fighter at the start (5 units above it), the near strip's
        // foot just under the ground there wherever the map puts its start.
        constexpr float kLift = 0.9f;
        for (const BackdropLayer& l : b.layers)
            buildParallaxLayer(w, l.name, l.sprite, l.size, tilesToCover(l.size.x), l.factor, y0 + l.dy + kLift,
                               l.order)
                .get<Parallax>()
                ->restCameraY = y0 + 5;
    }
}

}  // namespace

bool checkMap(const MapData& map, std::string& error) {
    const std::string file = fileOf(map);
    for (const Property& p : map.properties) {
        const MapPropertyRule* rule = nullptr;
        for (const MapPropertyRule& r : kMapProperties)
            if (p.name == r.name) rule = &r;
        if (!rule) {
            error = file + ": map property \"" + p.name +
                    "\" is not a level property (levels take isboss, music, sky, timeLimit, originX, originY)";
            return false;
        }
        if (rule->type != p.type) {
            error = file + ": map property \"" + p.name + "\" is " + maps::typeName(p.type) + ", but must be " +
                    maps::typeName(rule->type);
            return false;
        }
    }
    if (const Property* sky = map.property("sky"); sky && sky->type == Property::Type::String) {
        bool known = sky->s == "none";
        std::string names = "none";
        for (const Backdrop& b : backdrops()) {
            known = known || sky->s == b.sky;
            names += std::string(", ") + b.sky;
        }
        if (!known) {
            error = file + ": map property \"sky\" is '" + sky->s + "', not a backdrop (" + names + ")";
            return false;
        }
    }
    std::set<int32_t> referenced;
    for (const MapLayer& l : map.layers)
        for (const MapObject& o : l.objects)
            for (const Property& p : o.properties)
                if (p.type == Property::Type::Object && p.i != 0) referenced.insert(p.i);

    // References name objects by id, and Tiled gives each object its own. A copy pasted by hand into
    // the file keeps its original's id; many such copies would also stack fighters on one spot.
    std::map<int32_t, const MapObject*> byId;
    for (const MapLayer& l : map.layers)
        for (const MapObject& o : l.objects)
            if (auto [at, added] = byId.emplace(o.id, &o); !added) {
                error = o.describe(file) + ": its id is also " + at->second->describe("") +
                        "'s; give each object its own id";
                return false;
            }

    const MapObject *start = nullptr, *door = nullptr, *firstEnemy = nullptr;
    int enemyGroup = -2;
    for (const MapLayer& l : map.layers)
        for (const MapObject& o : l.objects) {
            if (!checkObject(map, o, referenced, error)) return false;
            if (o.cls == "LevelManager" || o.cls == "Door") {
                const MapObject*& slot = o.cls == "Door" ? door : start;
                if (slot) {
                    error = o.describe(file) + ": a level has one " + o.cls + "; " + slot->describe("") + " is another";
                    return false;
                }
                slot = &o;
            }
            const MapObjectKind* kind = findMapObjectKind(o.cls);
            if (!kind || !kind->isEnemy) continue;
            // EnemiesParent is the first enemy's grandparent: every enemy's layer sits in one group layer.
            const int group = l.parent;
            if (group < 0 || (enemyGroup != -2 && group != enemyGroup)) {
                error = o.describe(file) +
                        ": enemies must sit two levels below one common parent: put the object "
                        "layer of every enemy inside the same group layer (e.g. 'Enemies')";
                if (group >= 0 && firstEnemy) error += "; " + firstEnemy->describe("") + " is in another group";
                return false;
            }
            enemyGroup = group;
            if (!firstEnemy) firstEnemy = &o;
        }
    if (!start) {
        error = file + ": has no start: add a point object of class LevelManager where the player starts";
        return false;
    }
    if (!door) {
        error = file + ": has no door: add a rectangle object of class Door, the level's exit";
        return false;
    }
    if (!firstEnemy) {
        error = file + ": has no enemy: a level needs at least one (Enemy, Crab, BlastEnemy, LaserEnemy or Boss)";
        return false;
    }
    return true;
}

void buildMapScene(World& w, const MapData& map) {
    addAnalyticsManagers(w);  // first: see AnalyticsManagers.h
    addAdManagers(w);
    addLevelAdCaller(w);
    MapBuild b{w, map};
    b.file = fileOf(map);
    if (const Property* p = map.property("isboss")) b.isBoss = p->b;

    // The camera starts on the player's start, so the first frame already shows it.
    Vec2 start;
    for (const MapLayer& l : map.layers)
        for (const MapObject& o : l.objects)
            if (o.cls == "LevelManager") start = o.pos;
    Object& cam = addLevelCamera(w, {start.x, start.y + 3, -10});
    build::object(w, "CoinsTarget", &cam.transform());  // where collected coins fly (CoinsCollector)
    build::object(w, "BigBanner").add<BigBanner>();
    const Property* music = map.property("music");
    addAudio(w, music ? music->s.c_str() : "music_level");

    const Property* sky = map.property("sky");
    buildBackdrop(w, sky ? sky->s : "day", start.y);

    // Layers become objects (groups hold their layers), so a layer can be hidden or found by name.
    const int ground = layers::define("IsGrounded");
    std::vector<Transform*> layerObjects;
    for (const MapLayer& l : map.layers) {
        Transform* parent = l.parent >= 0 ? layerObjects[static_cast<size_t>(l.parent)] : nullptr;
        Object& lo = build::object(w, l.name, parent);
        layerObjects.push_back(&lo.transform());
        if (l.kind != MapLayer::Kind::Tiles) continue;
        int n = 0;
        for (const maps::Tile& t : l.tiles) {
            Object& to = build::object(w, "Tile" + std::to_string(n++), &lo.transform(), {float(t.x), float(t.y), 0});
            auto& sr = to.add<SpriteRenderer>();
            sr.sprite = Sprite{t.sprite};      // tile art pivots at its bottom left
            sr.size = {1.03f, 1.03f * t.top};  // a hair of overlap hides seams between tiles
        }
        n = 0;
        for (const maps::SolidRect& r : l.solids) {
            Object& so = build::object(w, l.name + "Solid" + std::to_string(n++), &lo.transform(),
                                       {r.min.x + r.size.x * 0.5f, r.min.y + r.size.y * 0.5f, 0});
            so.setLayer(ground);
            auto& box = so.add<BoxCollider2D>();
            box.size = r.size;
            box.friction = 0.0f;  // walking moves the fighter directly; no friction to fight
        }
    }
    for (size_t i = 0; i < map.layers.size(); ++i) {
        b.layer = layerObjects[i];
        for (const MapObject& o : map.layers[i].objects)
            if (const MapObjectKind* kind = findMapObjectKind(o.cls); kind && kind->build) kind->build(b, o);
    }
    buildLevelInterface(b);
}

namespace {
// A broken map is reported and leaves a scene with only a camera.
bool buildChecked(World& w, bool loaded, MapData& map, std::string& error) {
    if (!loaded || !checkMap(map, error)) {
        maps::reportMapError(error);
        addMainCamera(w, {0, 0, -10}, 9.5f);
        return false;
    }
    buildMapScene(w, map);
    return true;
}
}  // namespace

bool buildSceneFromMap(World& w, const std::string& path) {
    MapData map;
    std::string error;
    return buildChecked(w, maps::loadMap(path, map, error), map, error);
}

bool buildSceneFromDataMap(World& w, const std::string& sceneName) {
    MapData map;
    std::string error;
    return buildChecked(w, maps::loadDataMap(sceneName, map, error), map, error);
}

void registerMapScene(const std::string& sceneName, const std::string& path) {
    registerScene(sceneName, [path](World& w) { buildSceneFromMap(w, path); });
}

void registerMapScenes() {
    registerLevelObjectKinds();
    std::vector<std::string> names{"FightTest"};
    for (int n = keys::kFirstLevel; n <= keys::kLastLevel; ++n) names.push_back(levelKey(n));
    for (int n = keys::kFirstBossLevel; n <= keys::kLastBossLevel; ++n) names.push_back(bossLevelKey(n));
    for (const std::string& name : names)
        if (maps::dataMapExists(name)) registerScene(name, [name](World& w) { buildSceneFromDataMap(w, name); });
}

}  // namespace ff
