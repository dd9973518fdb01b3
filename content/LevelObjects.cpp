// The object kinds of a level map: the start, the enemies, ground and platforms, the door, checkpoints,
// hazards, lifts and the kill-count board. data/maps/README.md is the designer's view of this table.
#include <algorithm>
#include <string>

#include "content/Build.h"
#include "content/EnemyTemplates.h"
#include "content/MapObjects.h"
#include "content/PickupTemplates.h"
#include "enemies/DetectToAttack.h"
#include "enemies/EnemyAI_Movement.h"
#include "level/CheckPointScript.h"
#include "level/CounterBoardScript.h"
#include "level/EnemyCountManager.h"
#include "level/FinishingDoorScript.h"
#include "level/LevelManager.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "player/PlayerHealth.h"
#include "progress/CoinsEmitterSystem.h"
#include "progress/ForSpawnHearts.h"
#include "progress/PickUpTrigger.h"

namespace ff {

namespace {

using maps::MapObject;
using T = maps::Property::Type;

// Where a standing thing goes: a point is its feet, a rectangle stands on its bottom edge.
Vec2 feetOf(const MapObject& o) { return o.shape == maps::Shape::Point ? o.pos : o.bottomCentre(); }

// The object goes under b.layer, so the layer must be set before a kind's builder runs. The
// fallback name is used only when the map leaves the object unnamed.
Object& placed(MapBuild& b, const MapObject& o, const char* fallbackName, Vec2 at) {
    return build::object(b.w, o.name.empty() ? fallbackName : o.name, b.layer, {at.x, at.y, 0});
}

// Takes o.pos as it is, without feetOf, because the scene's camera and backdrop are placed from
// that same point.
void buildStart(MapBuild& b, const MapObject& o) {
    Object& m = placed(b, o, "LevelManager", o.pos);
    auto& lm = m.add<LevelManager>();
    lm._Player = b.text(o, "player", "Player");
    lm.isboss = b.isBoss;
    // Kept in the build state so that the interface, built after all the layers, can reach the
    // manager.
    b.manager = Ref<LevelManager>(lm);
    build::object(b.w, "EnemyCountManager").add<EnemyCountManager>();
}

// The boss's name on its health bar when its map gives none.
constexpr const char* kBossTitle = "巨石守卫";

// The on-screen bar that a boss's health tweens, top centre, the boss's name over it.
Ref<Object> bossBar(World& w, const std::string& title) {
    // Scaled by the screen's height like the fighter's counters, and low enough to clear its health bar.
    Object& canvas = build::canvas(w, "BossBarCanvas", 5);
    canvas.get<Canvas>()->matchWidthOrHeight = 1;
    // buildEnemy looks up this frame and its fill by the names "BossBar" and "BossBarFill", so
    // renaming either leaves the boss's health without a bar. The fill is 500 by 24 in a frame of
    // 520 by 36, which leaves a border of 10 at each side and 6 above and below.
    Object& frame = build::panel(w, "BossBar", &canvas.transform(), {0.5f, 1}, {0, -150}, {520, 36}, "enemy/bar_frame");
    build::panel(w, "BossBarFill", &frame.transform(), {0.5f, 0.5f}, {0, 0}, {500, 24}, "enemy/bar_fill");
    build::panel(w, "BossIcon", &frame.transform(), {0, 0.5f}, {-30, 0}, {56, 56}, "ui/icon_skull");
    build::text(w, "BossName", &frame.transform(), {0.5f, 1}, {0, 26}, {500, 44}, title, 34, {1, 0.86f, 0.3f, 1});
    return Ref<Object>(canvas);
}

// An emitter of `coins` coins, off until switched on (a dying enemy does it).
Object& coinsEmitter(MapBuild& b, Transform& parent, int coins, bool on = false) {
    Object& e = build::object(b.w, "CoinsEmitter", &parent);
    auto& emitter = e.add<CoinsEmitterSystem>();
    emitter.maxCoins = coins;
    // The position list holds just the emitter's own object, which is a child of the enemy or
    // holder and so moves with it.
    emitter.pos = {Ref<Object>(e)};
    e.setActive(on);
    return e;
}

// Places the template named by the object's class, then lays the map's properties over it. Each
// template value is passed as its own fallback, so a property the map omits leaves that value
// unchanged. Components are looked up first, since not every template need carry each one.
void buildEnemy(MapBuild& b, const MapObject& o) {
    const Vec2 feet = feetOf(o);
    // With no patrol reference, feet at x = 10 give a span from 7 to 13.
    float left = feet.x - 3, right = feet.x + 3;  // the templates' own patrol span
    if (const MapObject* path = b.ref(o, "patrol")) {
        // A patrol drawn as a rectangle has no points, so its sides give the span: x = 4 with
        // width 6 runs from 4 to 10. The test also keeps the search below from dereferencing the
        // end of an empty list.
        if (path->points.empty()) {
            left = path->pos.x;
            right = path->pos.x + path->size.x;
        } else {
            // Points may be drawn in any order and their heights are ignored: x values 8, 2, 5
            // give a span from 2 to 8.
            auto [lo, hi] =
                std::minmax_element(path->points.begin(), path->points.end(), [](Vec2 a, Vec2 c) { return a.x < c.x; });
            left = lo->x;
            right = hi->x;
        }
    }
    Object* e = placeEnemy(b.w, o.cls, feet, left, right);
    if (!e) return;
    if (!o.name.empty()) e->setName(o.name);
    // The enemy hangs directly under its layer object, and that layer sits in a group. This makes
    // the group the enemy's grandparent, the common parent that checkMap demands for all enemies.
    e->transform().setParent(b.layer);
    if (auto* ai = e->get<EnemyAI_Movement>()) ai->speed = b.number(o, "speed", ai->speed);
    if (auto* detect = e->get<DetectToAttack>()) {
        detect->damage = b.integer(o, "damage", detect->damage);
        detect->timer = b.number(o, "cooldown", detect->timer);
        detect->_attackRange = b.number(o, "attackRange", detect->_attackRange);
    }
    if (auto* health = e->get<PlayerHealth>()) {
        health->maxHealth = b.number(o, "maxHealth", health->maxHealth);
        if (health->isBoss) {
            // Only the first boss makes the bar. A later boss is wired to the same fill, and its
            // own title is not shown.
            if (!b.bossBar) b.bossBar = bossBar(b.w, b.text(o, "title", kBossTitle));
            if (Transform* frame = b.bossBar->transform().find("BossBar"))
                if (Transform* fill = frame->find("BossBarFill"))
                    health->fillHealth = Ref<Image>(fill->object().get<Image>());
        }
    }
    // A missing, zero or negative count adds no emitter. Otherwise the emitter starts switched off
    // and its object is handed to the health component.
    if (int coins = b.integer(o, "coins", 0); coins > 0)
        if (auto* health = e->get<PlayerHealth>())
            health->CoinsEmitter = Ref<Object>(coinsEmitter(b, e->transform(), coins));
    // Side boxes drawn in the map replace the template's: their rectangles, relative to the feet.
    for (const char* side : {"LeftBox", "RightBox"})
        if (const MapObject* r = b.ref(o, side))
            if (Transform* t = e->transform().find(side)) {
                const Vec2 c = r->centre();
                // The enemy's origin is at its feet, so the map position must be made relative: a
                // box centred at (12, 3) for feet at (10, 1) goes to (2, 2).
                t->setLocalPosition({c.x - feet.x, c.y - feet.y, 0});
                if (auto* box = t->object().get<BoxCollider2D>()) box->size = r->size;
            }
}

void buildDoor(MapBuild& b, const MapObject& o) {
    // The door's origin is the middle of the rectangle's bottom edge, so the sprite stands on the
    // ground however tall the rectangle is.
    Object& d = placed(b, o, "Door", o.bottomCentre());
    auto& trigger = d.add<BoxCollider2D>();
    trigger.isTrigger = true;
    trigger.size = o.size;
    // Raises the trigger by half its height so that it covers the drawn rectangle: a height of 3
    // gives an offset of 1.5.
    trigger.offset = {0, o.size.y * 0.5f};
    auto& sr = d.add<SpriteRenderer>();
    sr.sprite = Sprite{"world/door_closed"};
    // The art has a fixed size; resizing the rectangle in the map changes the trigger alone.
    sr.size = {1.8f, 2.6f};
    sr.sortingOrder = 1;
    auto& fx = build::particles(b.w, "DoorPart", &d.transform(), {0, 1.3f, 0}, "fx/sparkle", {1, 0.9f, 0.4f, 1}, 30,
                                3.0f, 0.9f);
    auto& door = d.add<FinishingDoorScript>();
    door.doorOpenClossrender = Ref<SpriteRenderer>(sr);
    door._doorOpen = Sprite{"world/door_open"};
    door._doorClose = Sprite{"world/door_closed"};
    door.doorPart = Ref<ParticleSystem>(fx);
    door.isBoss = b.isBoss;
    b.door = Ref<FinishingDoorScript>(door);
}

void buildCheckPoint(MapBuild& b, const MapObject& o) {
    Object& c = placed(b, o, "CheckPoint", feetOf(o));
    auto& trigger = c.add<BoxCollider2D>();
    trigger.isTrigger = true;
    // A point has no size of its own, so its trigger takes the size of the pole art; a rectangle
    // sets its own reach. The offset then puts the trigger's bottom at the feet, 1.35 up for the
    // default height of 2.7.
    trigger.size = o.shape == maps::Shape::Point ? Vec2{1.3f, 2.7f} : o.size;
    trigger.offset = {0, trigger.size.y * 0.5f};
    build::sprite(b.w, "Pole", &c.transform(), {}, {1.3f, 2.7f}, "world/checkpoint_down", 1);
    // Lies exactly over the pole with a higher sorting order, so it hides the lowered art once
    // switched on. It starts inactive, and the script holds the reference to it.
    Object& lit = build::sprite(b.w, "Fire", &c.transform(), {}, {1.3f, 2.7f}, "world/checkpoint_up", 2).object();
    lit.setActive(false);
    auto& spark = build::particles(b.w, "MagicSpark", &c.transform(), {0, 2.2f, 0}, "fx/sparkle", {0.5f, 0.8f, 1, 1},
                                   24, 3, 0.8f);
    auto& cp = c.add<CheckPointScript>();
    cp.magicSpark = Ref<ParticleSystem>(spark);
    cp.fireImg = Ref<Object>(lit);
}

void buildGround(MapBuild& b, const MapObject& o, const char* sprite, int order) {
    Object& g = build::solid(b.w, o.name.empty() ? "Ground" : o.name, o.centre(), o.size, "",
                             layers::define("IsGrounded"), order);
    g.transform().setParent(b.layer);
    // The map's "sprite" property wins over the art of the kind, such as "world/platform" for a
    // Platform.
    const std::string art = b.text(o, "sprite", sprite);
    g.get<SpriteRenderer>()->sprite = Sprite{art};
}

void buildSpikes(MapBuild& b, const MapObject& o) {
    buildDeadlyZone(b.w, o.name.empty() ? "Spikes" : o.name, o.centre(), o.size).transform().setParent(b.layer);
}

void buildOutBoundary(MapBuild& b, const MapObject& o) {
    // The name selects the hazard's out-of-bounds variant.
    buildDeadlyZone(b.w, "OutBoundary", o.centre(), o.size, false).transform().setParent(b.layer);
}

void buildLiftObject(MapBuild& b, const MapObject& o) {
    Vec3 travel;
    // Only the first and last points count: a path through (0, 0), (3, 1) and (3, 5) gives a
    // travel of (3, 5). A reference to a shape with fewer than two points leaves travel at its
    // default.
    if (const MapObject* path = b.ref(o, "path"); path && path->points.size() >= 2)
        travel = path->points.back() - path->points.front();
    ff::buildLift(b.w, o.name.empty() ? "Lift" : o.name, o.centre(), o.size, travel, b.number(o, "time", 2),
                  b.number(o, "delay", 0))
        .transform()
        .setParent(b.layer);
}

void buildCounterBoard(MapBuild& b, const MapObject& o) {
    Object& board = placed(b, o, "CounterBoard", feetOf(o));
    build::sprite(b.w, "Board", &board.transform(), {}, {2.4f, 2.2f}, "world/counter_board", 1);
    Object& label = build::object(b.w, "CounterText", &board.transform(), {0, 1.49f, 0});  // on the slate
    auto& text = label.add<TextMesh>();
    text.text = "0/0";
    text.size = 0.6f;
    text.color = {1, 0.95f, 0.8f, 1};
    board.add<CounterBoardScript>().counterText = Ref<TextMesh>(text);
}

// A fountain of coins at the level's start, thrown up from the point.
void buildCoinsEmitter(MapBuild& b, const MapObject& o) {
    Object& holder = placed(b, o, "Coins", feetOf(o));
    // Passing true starts this emitter active, unlike the one an enemy carries.
    coinsEmitter(b, holder.transform(), b.integer(o, "maxCoins", 0), true);
}

// A pickup floating over the ground point; free, or offered for a video.
void buildPickup(MapBuild& b, const MapObject& o) {
    Object* p = placePickup(b.w, o.cls, feetOf(o), b.flag(o, "IsFree", false));
    if (!p) return;
    p->transform().setParent(b.layer);
    // Overrides the template only when the map gives the property. checkMap accepts it on
    // CharacterPickup alone, so other pickups keep their own number.
    if (const maps::Property* skin = o.property("getNum"))
        if (auto* pick = p->getInChildren<PickUpTrigger>()) pick->getNum = skin->i;
}

void buildChest(MapBuild& b, const MapObject& o) {
    const Vec2 at = feetOf(o);
    Object* chest = b.w.instantiate("Chest", {at.x, at.y, 0});
    if (!chest) return;
    chest->transform().setParent(b.layer);
    // Without a "coins" property the chest keeps the amount set in its prefab.
    if (auto* emitter = chest->getInChildren<CoinsEmitterSystem>(true))
        emitter->maxCoins = b.integer(o, "coins", emitter->maxCoins);
}

// The level's one heart dropper gathers every drop point of the map.
void buildHeartDrop(MapBuild& b, const MapObject& o) {
    // Three HeartDrop objects therefore give one dropper with three points. It is made on first
    // need, so a map without any has no dropper.
    if (!b.heartDrops) b.heartDrops = Ref<Object>(placeHeartDrops(b.w, {}));
    if (auto* drops = b.heartDrops->get<ForSpawnHearts>()) addHeartDrop(b.w, *drops, feetOf(o));
}

}  // namespace

// Must run before a map is checked, since checkMap rejects every class missing from the table. The
// flag makes repeated calls harmless; without it each kind would be logged as a duplicate.
void registerLevelObjectKinds() {
    static bool done = false;
    if (done) return;
    done = true;
    registerMapObjectKind("LevelManager", {{{"player", T::String}}, buildStart});
    const std::vector<MapPropertySpec> enemyProperties{
        {"patrol", T::Object},  {"speed", T::Float},     {"maxHealth", T::Float},
        {"damage", T::Int},     {"cooldown", T::Float},  {"attackRange", T::Float},
        {"LeftBox", T::Object}, {"RightBox", T::Object}, {"coins", T::Int}};
    // The true marks the kind as an enemy, which puts it under checkMap's grouping rule and lets
    // it meet the need for at least one enemy.
    for (const char* enemy : {"Enemy", "Crab", "BlastEnemy", "LaserEnemy"})
        registerMapObjectKind(enemy, {enemyProperties, buildEnemy, true});
    // A copy, so that "title" is accepted on a Boss but reported as unknown on the other enemies.
    std::vector<MapPropertySpec> bossProperties = enemyProperties;
    bossProperties.push_back({"title", T::String});  // the name on its health bar
    registerMapObjectKind("Boss", {bossProperties, buildEnemy, true});
    // The last flag demands a rectangle with a real area, because the trigger takes its size from
    // it.
    registerMapObjectKind("Door", {{}, buildDoor, false, true});
    registerMapObjectKind("CheckPoint", {{}, buildCheckPoint});
    // Ground and Platform share one builder and differ in default art and sorting order: a
    // platform at 1 draws over ground at 0.
    registerMapObjectKind(
        "Ground",
        {{{"sprite", T::String}}, [](MapBuild& b, const MapObject& o) { buildGround(b, o, "", 0); }, false, true});
    registerMapObjectKind("Platform", {{{"sprite", T::String}},
                                       [](MapBuild& b, const MapObject& o) { buildGround(b, o, "world/platform", 1); },
                                       false,
                                       true});
    registerMapObjectKind("Spikes", {{}, buildSpikes, false, true});
    registerMapObjectKind("OutBoundary", {{}, buildOutBoundary, false, true});
    registerMapObjectKind(
        "Lift", {{{"path", T::Object, true}, {"time", T::Float}, {"delay", T::Float}}, buildLiftObject, false, true});
    registerMapObjectKind("CounterBoard", {{}, buildCounterBoard});
    registerMapObjectKind("CoinsEmitter", {{{"maxCoins", T::Int, true}}, buildCoinsEmitter});
    for (const char* pickup : {"SwordPickup", "BowPickup", "GunPickup", "HeartPickup"})
        registerMapObjectKind(pickup, {{{"IsFree", T::Bool}}, buildPickup});
    registerMapObjectKind("CharacterPickup", {{{"IsFree", T::Bool}, {"getNum", T::Int}}, buildPickup});
    registerMapObjectKind("Chest", {{{"coins", T::Int}}, buildChest});
    registerMapObjectKind("HeartDrop", {{}, buildHeartDrop});
}

}  // namespace ff
