// The enemy templates' shared skeleton, part by part in the order the objects are made.
#include <string>

#include "content/Build.h"
#include "content/ClipCatalogue.h"
#include "content/EnemyTemplatesParts.h"
#include "enemies/DetectToAttack.h"
#include "enemies/DetectToFlip.h"
#include "enemies/EnemyAI_Movement.h"
#include "enemies/EnemyAnimationEvent.h"
#include "enemies/HealthBarDeactivate.h"
#include "platform/audio.h"
#include "platform/physics2d.h"
#include "player/HitFeedback.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSoundsManager.h"

namespace ff::enemy_parts {

namespace {

constexpr float kWaypointSpan = 3.0f;  // default patrol: this far either side of the spawn point
// How much larger than their bodies' natural size the models are drawn: big enough to read on a
// phone, the boss clearly the biggest.
constexpr float kModelScale = 1.4f, kBossModelScale = 1.6f;

float modelScale(const EnemyKindSpec& k) { return k.boss ? kBossModelScale : kModelScale; }

Object& buildBody(World& w, const EnemyKindSpec& k) {
    Object& root = build::object(w, k.name);
    root.setTag("Enemy");
    root.setLayer(layers::define("Enemy"));
    auto& body = root.add<Rigidbody2D>();
    body.mass = k.boss ? 400.0f : 100.0f;
    body.freezeRotation = true;
    auto& box = root.add<BoxCollider2D>();
    box.size = k.body;
    box.offset = {0, k.body.y * 0.5f};
    box.friction = 0.0f;
    return root;
}

// The rig, its animator and the attack point in front of the model.
void buildModel(World& w, const EnemyKindSpec& k, EnemyParts& p) {
    // The model starts turned to the right, as the facing flag does.
    Object& model = build::object(w, "Model", &p.root->transform());
    p.model = &model;
    model.transform().setLocalEulerAngles({0, -110, 0});
    const float scale = modelScale(k);
    model.transform().setLocalScale({scale, scale, scale});
    auto& rig = model.add<RigRenderer>();
    rig.rig = k.rig;
    rig.height = k.height;
    rig.sortingOrder = 8;
    p.rig = &rig;
    auto& anim = model.add<Animator>();
    anim.controllerName = k.controller;
    p.anim = &anim;
    p.attackPoint =
        &build::object(w, "AttackPoint", &model.transform(), {0, k.height * 0.5f, -k.attackReach / kForwardPerLocalZ});
}

PlayerSoundsManager& buildSounds(Object& root) {
    auto& source = root.add<AudioSource>();
    auto& sounds = root.add<PlayerSoundsManager>();
    sounds.sound = Ref<AudioSource>(source);
    for (const std::string& clip : enemyClipNames()) sounds._clips.push_back(AudioClip{clip});
    return sounds;
}

// The flashing bar over the enemy's head: a frame and a fill scaled from its left end.
void buildHealthBar(World& w, Transform* root, float y, PlayerHealth& health) {
    Object& bar = build::object(w, "HealthBar", root, {0, y, 0});
    bar.add<HealthBarDeactivate>();
    build::sprite(w, "Frame", &bar.transform(), {}, {1.3f, 0.22f}, "enemy/bar_frame", 30);
    Object& pivot = build::object(w, "FillPivot", &bar.transform(), {-0.6f, 0, 0});
    build::sprite(w, "Fill", &pivot.transform(), {0.6f, 0, 0}, {1.2f, 0.14f}, "enemy/bar_fill", 31);
    bar.setActive(false);
    health._HealthBar = Ref<Object>(pivot);
    health.enemyHealthBar = Ref<Object>(bar);
}

// Health with its blood and bar, and what a blow shows on the body: a white flash, sparks, and for a
// boss a kick of the camera.
void buildHealth(World& w, const EnemyKindSpec& k, EnemyParts& p) {
    Object& root = *p.root;
    Transform* rt = &root.transform();
    auto& blood =
        build::particles(w, "Blood", rt, {0, k.height * 0.6f, 0}, "fx/blood", {0.8f, 0.1f, 0.1f, 1}, 10, 3, 0.5f);
    blood.gravity = -12;

    auto& health = root.add<PlayerHealth>();
    health.maxHealth = k.maxHealth;
    health.player = Ref<Object>(root);
    health.zombieModel = Ref<Object>(*p.model);
    health._throwSpeed = 15.0f;
    health._UpForce = 14.0f;
    health._playerAnim = Ref<Animator>(*p.anim);
    health._enemyBloodpart = Ref<ParticleSystem>(blood);
    health.isBoss = k.boss;
    buildHealthBar(w, rt, k.height * modelScale(k) + 0.4f, health);
    p.health = &health;

    auto& feedback = root.add<HitFeedback>();
    feedback.health = Ref<PlayerHealth>(health);
    feedback.rig = Ref<RigRenderer>(*p.rig);
    feedback.sparks = Ref<ParticleSystem>(build::particles(w, "HitSparks", rt, {0, k.height * modelScale(k) * 0.55f, 0},
                                                           "fx/spark", {1, 0.95f, 0.7f, 1}, 12, 6, 0.22f));
    feedback.hitShake = k.boss ? 0.15f : 0;
}

// The walk between two waypoints, 3 units either side of the spawn point until placeEnemy moves them.
void buildPatrol(World& w, const EnemyKindSpec& k, EnemyParts& p) {
    auto& ai = p.root->add<EnemyAI_Movement>();
    for (float dx : {-kWaypointSpan, kWaypointSpan}) {
        Object& wp = build::object(w, dx < 0 ? "Waypoint0" : "Waypoint1", &p.root->transform(), {dx, 0, 0});
        ai.waypoints.emplace_back(wp);
    }
    ai.speed = k.speed;
    ai._playerAnim = Ref<Animator>(*p.anim);
    ai.enemy = Ref<Object>(*p.model);
    ai.PlayerName = k.kindName;
    ai.isBoos = k.boss;
    p.ai = &ai;
}

// The attack on the player, landed by the model's animation events.
void buildDetect(const EnemyKindSpec& k, EnemyParts& p, PlayerSoundsManager& sounds) {
    auto& detect = p.root->add<DetectToAttack>();
    detect.anim = Ref<Animator>(*p.anim);
    detect._playerSound = Ref<PlayerSoundsManager>(sounds);
    detect.AttackPoint = Ref<Object>(*p.attackPoint);
    detect._attackRange = k.attackRange;
    detect.enemyLayer = 1u << layers::define("Player");  // defined here too: enemies may be built first
    detect._enemyPlayer = Ref<EnemyAI_Movement>(*p.ai);
    detect.damage = k.damage;
    detect.timer = k.cooldown;
    detect._enemyName = k.kindName;
    p.detect = &detect;
    p.model->add<EnemyAnimationEvent>().detectAttack = Ref<DetectToAttack>(detect);
}

Object& sideBox(World& w, const char* name, Transform* parent, float x, Vec2 size, EnemyAI_Movement& ai) {
    Object& o = build::object(w, name, parent, {x, size.y * 0.5f, 0});
    auto& box = o.add<BoxCollider2D>();
    box.size = size;
    box.isTrigger = true;
    o.add<DetectToFlip>()._enemyAi = Ref<EnemyAI_Movement>(ai);
    return o;
}

// Side boxes just beyond the attack circle on either side: the player in one turns the enemy around.
void buildSideBoxes(World& w, const EnemyKindSpec& k, EnemyParts& p) {
    Vec2 sideSize{3.0f, k.body.y};
    float sideX = k.body.x * 0.5f + 1.5f + sideSize.x * 0.5f;
    sideBox(w, "LeftBox", &p.root->transform(), -sideX, sideSize, *p.ai);
    sideBox(w, "RightBox", &p.root->transform(), sideX, sideSize, *p.ai);
}

}  // namespace

EnemyParts buildBase(World& w, const EnemyKindSpec& k) {
    EnemyParts p;
    p.root = &buildBody(w, k);
    buildModel(w, k, p);
    PlayerSoundsManager& sounds = buildSounds(*p.root);
    buildHealth(w, k, p);
    buildPatrol(w, k, p);
    buildDetect(k, p, sounds);
    buildSideBoxes(w, k, p);
    return p;
}

}  // namespace ff::enemy_parts
