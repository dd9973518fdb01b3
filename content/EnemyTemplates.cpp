// The enemy templates: the shared skeleton (content/EnemyTemplatesBase.cpp) filled from a table of kinds,
// plus each kind's own parts.
#include "content/EnemyTemplates.h"

#include "content/Build.h"
#include "content/EnemyTemplatesParts.h"
#include "enemies/BlastEnemyScript.h"
#include "enemies/DetectToAttack.h"
#include "enemies/DetectToFlip.h"
#include "enemies/EnemyAI_Movement.h"
#include "enemies/LaserBeamScript.h"
#include "enemies/LaserDetectAttack.h"
#include "enemies/LaserHitByEnemy.h"
#include "platform/audio.h"
#include "platform/physics2d.h"
#include "player/PlayerHealth.h"

namespace ff {

namespace {

using namespace enemy_parts;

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

// The beam and its fire point in front of the model; hidden until the laser zone fires it.
Object& buildBeam(World& w, const EnemyParts& p) {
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
    return beam;
}

// The laser zone reaches well past the side boxes, both ways: the beam follows the facing.
void buildLaserZone(World& w, const EnemyParts& p, Object& beam) {
    Object& zone = build::object(w, "LaserZone", &p.root->transform(), {0, 1.2f, 0});
    auto& zoneBox = zone.add<BoxCollider2D>();
    zoneBox.size = {16, 3};
    zoneBox.isTrigger = true;
    auto& laserZone = zone.add<LaserDetectAttack>();
    laserZone._player = Ref<Animator>(*p.anim);
    laserZone._enemyPlayer = Ref<EnemyAI_Movement>(*p.ai);
    laserZone._enemyDetect = Ref<DetectToAttack>(*p.detect);
    laserZone._laser = Ref<Object>(beam);
}

Object& buildLaser(World& w) {
    EnemyParts p = buildBase(w, kLaser);
    Object& beam = buildBeam(w, p);
    auto& events = p.model->add<LaserHitByEnemy>();
    events._laser = Ref<Object>(beam);
    events._player = Ref<Animator>(*p.anim);
    events._enemyAi = Ref<EnemyAI_Movement>(*p.ai);
    buildLaserZone(w, p, beam);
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

}  // namespace ff
