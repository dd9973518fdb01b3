// The enemy templates: one shared skeleton filled from a table of kinds, plus each kind's own parts.
#include "content/EnemyTemplates.h"

#include <string>
#include <vector>

#include "content/Build.h"
#include "content/ClipCatalogue.h"
#include "enemies/BlastEnemyScript.h"
#include "enemies/DamageByObjects.h"
#include "enemies/DetectToAttack.h"
#include "enemies/DetectToFlip.h"
#include "enemies/EnemyAI_Movement.h"
#include "enemies/EnemyAnimationEvent.h"
#include "enemies/GiveDamage.h"
#include "enemies/HealthBarDeactivate.h"
#include "enemies/LaserBeamScript.h"
#include "enemies/LaserDetectAttack.h"
#include "enemies/LaserHitByEnemy.h"
#include "enemies/LifterMovementScript.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "platform/physics2d.h"
#include "platform/render.h"
#include "player/HitFeedback.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSoundsManager.h"

namespace ff {

namespace {

// The tuning of one kind: what differs between the templates' shared skeleton.
struct EnemyKindSpec {
    const char* name;        // template name and root object name
    const char* kindName;    // PlayerName and _enemyName
    const char* rig;         // rig in data/art/manifest.json
    const char* controller;  // data/animations/<controller>.json
    Vec2 body;               // body box, world units (feet at the origin)
    float height;            // rig height, world units
    float maxHealth;
    int damage;         // one melee hit on the player
    float cooldown;     // seconds between attacks (DetectToAttack::timer)
    float speed;        // walking speed, units/s
    float attackReach;  // how far ahead of the body centre the attack circle sits
    float attackRange;  // its radius
    bool boss;
};

// Where the model's forward is: a yaw of -110 (facing right) or 110 (facing left) turns local -z to
// +x or -x (0.94 of it), so points meant to be "in front" sit at negative local z.
constexpr float kForwardPerLocalZ = 0.94f;
constexpr float kWaypointSpan = 3.0f;  // default patrol: this far either side of the spawn point
// How much larger than their bodies' natural size the models are drawn: big enough to read on a
// phone, the boss clearly the biggest.
constexpr float kModelScale = 1.4f, kBossModelScale = 1.6f;

struct EnemyParts {
    Object* root = nullptr;
    Object* model = nullptr;
    Animator* anim = nullptr;
    RigRenderer* rig = nullptr;
    EnemyAI_Movement* ai = nullptr;
    DetectToAttack* detect = nullptr;
    PlayerHealth* health = nullptr;
    Object* attackPoint = nullptr;
};

Object& sideBox(World& w, const char* name, Transform* parent, float x, Vec2 size, EnemyAI_Movement& ai) {
    Object& o = build::object(w, name, parent, {x, size.y * 0.5f, 0});
    auto& box = o.add<BoxCollider2D>();
    box.size = size;
    box.isTrigger = true;
    o.add<DetectToFlip>()._enemyAi = Ref<EnemyAI_Movement>(ai);
    return o;
}

// The flashing bar over the enemy's head: a frame and a fill scaled from its left end.
void healthBar(World& w, Transform* root, float y, PlayerHealth& health) {
    Object& bar = build::object(w, "HealthBar", root, {0, y, 0});
    bar.add<HealthBarDeactivate>();
    build::sprite(w, "Frame", &bar.transform(), {}, {1.3f, 0.22f}, "enemy/bar_frame", 30);
    Object& pivot = build::object(w, "FillPivot", &bar.transform(), {-0.6f, 0, 0});
    build::sprite(w, "Fill", &pivot.transform(), {0.6f, 0, 0}, {1.2f, 0.14f}, "enemy/bar_fill", 31);
    bar.setActive(false);
    health._HealthBar = Ref<Object>(pivot);
    health.enemyHealthBar = Ref<Object>(bar);
}

EnemyParts buildBase(World& w, const EnemyKindSpec& k) {
    EnemyParts p;
    Object& root = build::object(w, k.name);
    p.root = &root;
    root.setTag("Enemy");
    root.setLayer(layers::define("Enemy"));
    Transform* rt = &root.transform();

    auto& body = root.add<Rigidbody2D>();
    body.mass = k.boss ? 400.0f : 100.0f;
    body.freezeRotation = true;
    auto& box = root.add<BoxCollider2D>();
    box.size = k.body;
    box.offset = {0, k.body.y * 0.5f};
    box.friction = 0.0f;

    // The model starts turned to the right, as the facing flag does.
    Object& model = build::object(w, "Model", rt);
    p.model = &model;
    model.transform().setLocalEulerAngles({0, -110, 0});
    const float scale = k.boss ? kBossModelScale : kModelScale;
    model.transform().setLocalScale({scale, scale, scale});
    auto& rig = model.add<RigRenderer>();
    rig.rig = k.rig;
    rig.height = k.height;
    rig.sortingOrder = 8;
    p.rig = &rig;
    auto& anim = model.add<Animator>();
    anim.controllerName = k.controller;
    p.anim = &anim;

    Object& attackPoint =
        build::object(w, "AttackPoint", &model.transform(), {0, k.height * 0.5f, -k.attackReach / kForwardPerLocalZ});
    p.attackPoint = &attackPoint;

    auto& source = root.add<AudioSource>();
    auto& sounds = root.add<PlayerSoundsManager>();
    sounds.sound = Ref<AudioSource>(source);
    for (const std::string& clip : enemyClipNames()) sounds._clips.push_back(AudioClip{clip});

    auto& blood =
        build::particles(w, "Blood", rt, {0, k.height * 0.6f, 0}, "fx/blood", {0.8f, 0.1f, 0.1f, 1}, 10, 3, 0.5f);
    blood.gravity = -12;

    auto& health = root.add<PlayerHealth>();
    health.maxHealth = k.maxHealth;
    health.player = Ref<Object>(root);
    health.zombieModel = Ref<Object>(model);
    health._throwSpeed = 15.0f;
    health._UpForce = 14.0f;
    health._playerAnim = Ref<Animator>(anim);
    health._enemyBloodpart = Ref<ParticleSystem>(blood);
    health.isBoss = k.boss;
    healthBar(w, rt, k.height * scale + 0.4f, health);
    p.health = &health;

    // A blow shows on the body: a white flash, sparks, and for a boss a kick of the camera.
    auto& feedback = root.add<HitFeedback>();
    feedback.health = Ref<PlayerHealth>(health);
    feedback.rig = Ref<RigRenderer>(rig);
    feedback.sparks = Ref<ParticleSystem>(build::particles(w, "HitSparks", rt, {0, k.height * scale * 0.55f, 0},
                                                           "fx/spark", {1, 0.95f, 0.7f, 1}, 12, 6, 0.22f));
    feedback.hitShake = k.boss ? 0.15f : 0;

    auto& ai = root.add<EnemyAI_Movement>();
    for (float dx : {-kWaypointSpan, kWaypointSpan}) {
        Object& wp = build::object(w, dx < 0 ? "Waypoint0" : "Waypoint1", rt, {dx, 0, 0});
        ai.waypoints.emplace_back(wp);
    }
    ai.speed = k.speed;
    ai._playerAnim = Ref<Animator>(anim);
    ai.enemy = Ref<Object>(model);
    ai.PlayerName = k.kindName;
    ai.isBoos = k.boss;
    p.ai = &ai;

    auto& detect = root.add<DetectToAttack>();
    detect.anim = Ref<Animator>(anim);
    detect._playerSound = Ref<PlayerSoundsManager>(sounds);
    detect.AttackPoint = Ref<Object>(attackPoint);
    detect._attackRange = k.attackRange;
    detect.enemyLayer = 1u << layers::define("Player");  // defined here too: enemies may be built first
    detect._enemyPlayer = Ref<EnemyAI_Movement>(ai);
    detect.damage = k.damage;
    detect.timer = k.cooldown;
    detect._enemyName = k.kindName;
    p.detect = &detect;

    model.add<EnemyAnimationEvent>().detectAttack = Ref<DetectToAttack>(detect);

    // Side boxes just beyond the attack circle on either side.
    Vec2 sideSize{3.0f, k.body.y};
    float sideX = k.body.x * 0.5f + 1.5f + sideSize.x * 0.5f;
    sideBox(w, "LeftBox", rt, -sideX, sideSize, ai);
    sideBox(w, "RightBox", rt, sideX, sideSize, ai);
    return p;
}

// --- the kinds -------------------------------------------------------------------------------------

constexpr EnemyKindSpec kGrunt{"Enemy", "Zombie", "enemy/grunt", "enemy", {0.9f, 1.9f}, 2.0f, 100, 10,
                               1.0f,    3,        0.75f,         0.5f,    false};
constexpr EnemyKindSpec kCrab{"Crab", "Crab", "enemy/crab", "crab", {1.4f, 0.9f}, 1.0f, 80, 8,
                              0.8f,   3,      0.9f,         0.5f,   false};
constexpr EnemyKindSpec kBlast{
    "BlastEnemy", "BlastEnemy", "enemy/blast", "blast_enemy", {0.9f, 1.6f}, 1.7f, 80, 8, 1.0f, 3, 0.7f, 0.5f, false};
constexpr EnemyKindSpec kLaser{
    "LaserEnemy", "LaserEnemy", "enemy/laser", "laser_enemy", {0.9f, 2.1f}, 2.2f, 120, 10, 1.0f, 3, 0.75f, 0.5f, false};
constexpr EnemyKindSpec kBoss{"Boss", "Boss", "enemy/boss", "boss", {1.4f, 2.9f}, 3.0f, 600, 30,
                              1.2f,   3,      1.1f,         0.7f,   true};

Object& buildGrunt(World& w) { return *buildBase(w, kGrunt).root; }

Object& buildBoss(World& w) { return *buildBase(w, kBoss).root; }

Object& buildCrab(World& w) {
    EnemyParts p = buildBase(w, kCrab);
    // A crab does not turn, so its detection point lives on the root and jumps between two marks.
    Transform* rt = &p.root->transform();
    float y = kCrab.height * 0.5f;
    Object& right = build::object(w, "AttackRight", rt, {kCrab.attackReach, y, 0});
    Object& left = build::object(w, "AttackLeft", rt, {-kCrab.attackReach, y, 0});
    Object& point = *p.attackPoint;
    point.setName("DetectPoint");
    point.transform().setParent(rt, false);
    point.transform().setLocalPosition(right.transform().localPosition());
    for (const char* side : {"LeftBox", "RightBox"}) {
        auto* flip = rt->find(side)->object().get<DetectToFlip>();
        flip->_attack1stPoint = Ref<Object>(right);
        flip->_attack2ndPoint = Ref<Object>(left);
        flip->_detectPoint = Ref<Object>(point);
    }
    return *p.root;
}

Object& buildBlast(World& w) {
    EnemyParts p = buildBase(w, kBlast);
    Transform* rt = &p.root->transform();
    Object& effect = build::object(w, "BlastEffect", rt, {0, 0.9f, 0});
    auto& boom = effect.add<ParticleSystem>();
    boom.sprite = "fx/explosion";
    boom.color = {1, 0.75f, 0.3f, 1};
    boom.burst = 30;
    boom.speed = 6;
    boom.lifetime = 0.6f;
    boom.size = 0.8f;
    boom.playOnAwake = true;
    effect.setActive(false);
    Object& blast = buildDamageObject(w, "GiveDamageBlast", rt, {0, 0.9f, 0}, 2.2f, 40);

    auto& fuse = p.root->add<BlastEnemyScript>();
    fuse._gbParent = Ref<Object>(*p.model);
    fuse._skinMesh = Ref<RigRenderer>(*p.rig);
    fuse.setFuse(1.0f, {Color{1.0f, 0.15f, 0.1f, 1}});
    fuse._playeDetectAtack = Ref<DetectToAttack>(*p.detect);
    fuse._blastPart = Ref<Object>(effect);
    fuse._playerHealth = Ref<PlayerHealth>(*p.health);
    fuse._playerAi = Ref<EnemyAI_Movement>(*p.ai);
    fuse._damage = Ref<Object>(blast);
    return *p.root;
}

Object& buildLaser(World& w) {
    EnemyParts p = buildBase(w, kLaser);
    Transform* mt = &p.model->transform();
    float gunY = kLaser.height * 0.6f;

    // The fire point's own turn is rewritten every frame; its parent's pitch makes that turn point the
    // unobstructed beam straight ahead for either facing.
    Object& cannon = build::object(w, "Cannon", mt, {0, gunY, -0.5f / kForwardPerLocalZ});
    cannon.transform().setLocalEulerAngles({-75, 0, 0});
    Object& firePoint = build::object(w, "FirePoint", &cannon.transform());

    Object& beam = build::object(w, "Beam", mt, {0, gunY, -0.6f / kForwardPerLocalZ});
    auto& line = beam.add<LineRenderer>();
    line.width = 0.18f;
    line.color = {1.0f, 0.2f, 0.25f, 0.9f};
    auto& hum = beam.add<AudioSource>();
    hum.clip = AudioClip{"laser_loop"};
    hum.loop = true;
    hum.playOnAwake = true;
    hum.volume = 0.6f;
    Object& impact = build::sprite(w, "EndPart", &beam.transform(), {}, {0.7f, 0.7f}, "fx/laser_flare", 12).object();
    impact.setActive(false);
    auto& shot = beam.add<LaserBeamScript>();
    shot.laserFirePoint = Ref<Object>(firePoint);
    shot.m_linerRenderer = Ref<LineRenderer>(line);
    shot.m_transform = Ref<Object>(beam);
    shot._enemyAi = Ref<EnemyAI_Movement>(*p.ai);
    shot.endPart = Ref<Object>(impact);
    shot.laserAdsour = Ref<AudioSource>(hum);
    beam.setActive(false);

    auto& events = p.model->add<LaserHitByEnemy>();
    events._laser = Ref<Object>(beam);
    events._player = Ref<Animator>(*p.anim);
    events._enemyAi = Ref<EnemyAI_Movement>(*p.ai);

    // The laser zone reaches well past the side boxes, both ways: the beam follows the facing.
    Object& zone = build::object(w, "LaserZone", &p.root->transform(), {0, 1.2f, 0});
    auto& zoneBox = zone.add<BoxCollider2D>();
    zoneBox.size = {16, 3};
    zoneBox.isTrigger = true;
    auto& laserZone = zone.add<LaserDetectAttack>();
    laserZone._player = Ref<Animator>(*p.anim);
    laserZone._enemyPlayer = Ref<EnemyAI_Movement>(*p.ai);
    laserZone._enemyDetect = Ref<DetectToAttack>(*p.detect);
    laserZone._laser = Ref<Object>(beam);
    return *p.root;
}

struct TemplateEntry {
    const char* name;
    Object& (*build)(World&);
};

constexpr TemplateEntry kEnemyTemplates[] = {
    {kGrunt.name, buildGrunt}, {kCrab.name, buildCrab}, {kBlast.name, buildBlast},
    {kLaser.name, buildLaser}, {kBoss.name, buildBoss},
};

}  // namespace

void registerEnemyTemplates() {
    // Bodies of enemies and the player pass through each other: fights happen at the attack circles,
    // and the player can step past an enemy into the side box behind it (which turns it around).
    layers::setCollision(layers::define("Enemy"), layers::define("Player"), false);
    for (const TemplateEntry& t : kEnemyTemplates) registerTemplate(t.name, t.build);
}

Object* placeEnemy(World& w, std::string_view templateName, Vec2 feet, float leftX, float rightX) {
    Object* o = w.instantiate(templateName, {feet.x, feet.y, 0});
    if (!o) return nullptr;
    if (auto* ai = o->get<EnemyAI_Movement>(); ai && ai->waypoints.size() >= 2) {
        if (ai->waypoints[0]) ai->waypoints[0]->transform().setPosition({leftX, feet.y, 0});
        if (ai->waypoints[1]) ai->waypoints[1]->transform().setPosition({rightX, feet.y, 0});
    }
    return o;
}

Object& buildDeadlyZone(World& w, std::string name, Vec2 centre, Vec2 size, bool drawSpikes) {
    Object& o = build::object(w, std::move(name), nullptr, {centre.x, centre.y, 0});
    auto& box = o.add<BoxCollider2D>();
    box.size = size;
    box.isTrigger = true;
    o.add<GiveDamage>();
    if (drawSpikes) {
        auto& sr = o.add<SpriteRenderer>();
        sr.sprite = Sprite{"world/spikes"};
        sr.size = size;
        sr.sortingOrder = 2;
    }
    return o;
}

Object& buildDamageObject(World& w, std::string name, Transform* parent, Vec3 localPos, float radius, int damage) {
    Object& o = build::object(w, std::move(name), parent, localPos);
    auto& circle = o.add<CircleCollider2D>();
    circle.radius = radius;
    circle.isTrigger = true;
    o.add<DamageByObjects>().damage = damage;
    o.setActive(false);
    return o;
}

Object& buildLift(World& w, std::string name, Vec2 centre, Vec2 size, Vec3 travel, float legSeconds, float delay) {
    Object& o = build::object(w, std::move(name), nullptr, {centre.x, centre.y, 0});
    o.setLayer(layers::define("IsGrounded"));
    auto& body = o.add<Rigidbody2D>();
    body.bodyType = BodyType::Kinematic;
    auto& box = o.add<BoxCollider2D>();
    box.size = size;
    box.friction = 0.0f;
    auto& sr = o.add<SpriteRenderer>();
    sr.sprite = Sprite{"world/lift"};
    sr.size = size;
    sr.sortingOrder = 1;
    auto& lift = o.add<LifterMovementScript>();
    lift.EndPoint = o.transform().localPosition() + travel;
    lift.Time = legSeconds;
    lift.Delay = delay;
    return o;
}

}  // namespace ff
