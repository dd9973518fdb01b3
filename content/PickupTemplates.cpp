/*
 * Describes the level's pickups and chest as named templates and puts instances of them into a
 * world. registerPickupTemplates must run first: it ties each name to a builder, and placePickup
 * then instantiates by that name, lifts the result above the ground and marks it free or not. The
 * heart dropper works differently: it stores the heart template's name and a list of drop points,
 * and no heart is made while it is being built. Scripts find their partners through handles set
 * here and, for a pickup's trigger, through its place as first child.
 */
#include "content/PickupTemplates.h"

#include <string>

#include "content/Build.h"
#include "content/SkinCatalogue.h"
#include "menus/PlayerSkinInGame.h"
#include "platform/animation.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "progress/ChestBoxOpenScript.h"
#include "progress/CoinsEmitterSystem.h"
#include "progress/ForSpawnHearts.h"
#include "progress/PickUpTrigger.h"
#include "progress/SpriteFrames.h"

namespace ff {

namespace {

// One row per pickup. `templ` is both the registered name and the root object's name, `tag` goes
// on the trigger child, and `size` applies to the picture alone.
struct PickupKind {
    const char* templ;
    const char* tag;
    const char* sprite;
    Vec2 size;
};

// The registered builders keep references to these rows, so the table must live as long as the
// program. "HeartPickup" is also the name placeHeartDrops stores, and the two must stay equal.
constexpr PickupKind kKinds[] = {
    {"SwordPickup", "SwordPick", "world/pickup_sword", {1.2f, 1.2f}},
    {"BowPickup", "ArrowPick", "world/pickup_bow", {1.2f, 1.2f}},
    {"GunPickup", "GunPick", "world/pickup_gun", {1.2f, 1.2f}},
    {"HeartPickup", "HeartPick", "world/heart", {0.8f, 0.72f}},
    {"CharacterPickup", "GetPlayer", "world/pickup_skin", {1.2f, 1.2f}},
};

Object& buildPickup(World& w, const PickupKind& k) {
    // The root is the visible pickup; its trigger must be its first child: the heart dropper finds it there.
    Object& visible = build::object(w, k.templ);
    Object& trigger = build::object(w, "Trigger", &visible.transform());
    trigger.setTag(k.tag);
    auto& box = trigger.add<BoxCollider2D>();
    box.isTrigger = true;
    // The touch area is the same for every kind, whatever the picture's size: even the 0.8 by 0.72
    // heart is caught within 1 by 1.4.
    box.size = {1.0f, 1.4f};
    auto& pick = trigger.add<PickUpTrigger>();
    build::sprite(w, "Picture", &visible.transform(), {}, k.size, k.sprite, 6);
    // The std::string makes this compare the text; == between two char pointers would compare
    // addresses.
    if (std::string(k.tag) == "GetPlayer") {
        Object& figure = build::object(w, "Figure", &visible.transform(), {0, -0.55f, 0});
        auto& rig = figure.add<RigRenderer>();
        rig.rig = "fighter";
        rig.height = 1.3f;
        rig.sortingOrder = 7;
        // The trigger gets the skin number and, below, the figure's display script, so the skin
        // granted and the figure shown are handled from one place.
        pick.getNum = kCharacterPickupSkin;
        auto& display = figure.add<PlayerSkinInGame>();
        display.playerBody = Ref<RigRenderer>(rig);
        display._playerSkins = &fighterSkinCatalogue();
        pick._playerSkinNum = Ref<PlayerSkinInGame>(display);
    }
    Object& badge =
        build::sprite(w, "VideoBadge", &visible.transform(), {0.45f, 0.5f, 0}, {0.76f, 0.56f}, "world/video_badge", 8)
            .object();
    // Each pickup gets a badge, free or not. At build time it isn't yet known which it will be,
    // since placePickup sets IsFree only on the finished instance; the trigger holds the badge to
    // deal with it.
    pick.videoIcon = Ref<Object>(badge);
    // Free pickups pulse with a glow so they read as "take me".
    auto& glow =
        build::particles(w, "Glow", &visible.transform(), {}, "fx/sparkle", {1, 0.95f, 0.6f, 0.9f}, 0, 0.8f, 0.9f);
    glow.rate = 5;
    glow.loop = true;
    glow.playOnAwake = true;
    glow.size = 0.22f;
    return visible;
}

Object& buildChest(World& w) {
    Object& root = build::object(w, "Chest");
    auto& sr = root.add<SpriteRenderer>();
    sr.sprite = Sprite{"world/chest_closed"};
    sr.size = {1.4f, 1.4f};
    sr.sortingOrder = 5;
    auto& box = root.add<BoxCollider2D>();
    box.isTrigger = true;
    box.size = {1.3f, 1.2f};
    // The root's origin is the chest's foot: a box 1.2 high, centred at 0.6, reaches from 0 to 1.2
    // and so stands on the ground.
    box.offset = {0, 0.6f};
    auto& frames = root.add<SpriteFrames>();
    frames.frames = {Sprite{"world/chest_closed"}, Sprite{"world/chest_ajar"}, Sprite{"world/chest_open"}};
    auto& anim = root.add<Animator>();
    anim.controllerName = "chest";
    // Switched off so that the chest rests on its closed picture until the animator is enabled.
    anim.setEnabled(false);
    auto& sparkle = build::particles(w, "ChestSparkle", &root.transform(), {0, 0.8f, 0}, "fx/sparkle",
                                     {1, 0.9f, 0.4f, 1}, 0, 0.6f, 1.0f);
    sparkle.rate = 4;
    sparkle.loop = true;
    sparkle.playOnAwake = true;
    sparkle.size = 0.25f;
    Object& coins = build::object(w, "CoinsEmitter", &root.transform(), {0, 0.9f, 0});
    auto& burst = coins.add<CoinsEmitterSystem>();
    burst.maxCoins = kChestCoins;
    burst.pos = {Ref<Object>(coins)};
    // The emitter waits inactive with its settings complete; the chest script gets a handle to it
    // below. Its only burst position is its own object.
    coins.setActive(false);
    auto& chest = root.add<ChestBoxOpenScript>();
    chest.coinsEmitter = Ref<Object>(coins);
    chest.chestEffect = Ref<ParticleSystem>(sparkle);
    return root;
}

}  // namespace

// A ground point (3, 2) puts the pickup at (3, 2.9). The result is null when the template can't be
// instantiated, so callers must check it. A template with no PickUpTrigger is still placed, and
// `free` then has no effect.
Object* placePickup(World& w, std::string_view templateName, Vec2 at, bool free) {
    Object* o = w.instantiate(templateName, {at.x, at.y + kPickupHeight, 0});
    if (!o) return nullptr;
    if (auto* pick = o->getInChildren<PickUpTrigger>()) pick->IsFree = free;
    return o;
}

void addHeartDrop(World& w, ForSpawnHearts& drops, Vec2 ground) {
    // The number is the list's size before the new point is added, which gives DropPoint0,
    // DropPoint1 and so on, also for points added after placeHeartDrops has returned.
    Object& point = build::object(w, "DropPoint" + std::to_string(drops.Positions.size()), &drops.transform());
    point.transform().setPosition({ground.x, ground.y + kPickupHeight, 0});
    drops.Positions.emplace_back(point);
}

Object& placeHeartDrops(World& w, std::initializer_list<Vec2> points) {
    Object& root = build::object(w, "HeartDrops");
    auto& drops = root.add<ForSpawnHearts>();
    drops.Heart = "HeartPickup";
    for (Vec2 p : points) addHeartDrop(w, drops, p);
    return root;
}

void registerPickupTemplates() {
    // k refers to a row of the static table, so capturing it by reference remains valid after the
    // loop has ended.
    for (const PickupKind& k : kKinds)
        registerTemplate(k.templ, [&k](World& w) -> Object& { return buildPickup(w, k); });
    registerTemplate("Chest", buildChest);
}

}  // namespace ff
