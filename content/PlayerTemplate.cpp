// The player template: the fighter's body, model, weapons, effects, on-screen controls and popups.
#include "content/PlayerTemplate.h"

#include <array>
#include <string>

#include "ads/RewardedVideoAdCaller.h"
#include "content/Build.h"
#include "content/ClipCatalogue.h"
#include "content/SkinCatalogue.h"
#include "menus/ChangeCharacter.h"
#include "platform/animation.h"
#include "platform/audio.h"
#include "player/HitFeedback.h"
#include "player/MaleeAttackFight.h"
#include "player/Player.h"
#include "player/PlayerAnimatorEvent.h"
#include "player/PlayerHealth.h"
#include "player/PlayerSoundsManager.h"
#include "player/Weapon.h"

namespace ff {

namespace {

// Layout of the level controls in reference pixels (1280x720), one row along the bottom inside the
// safe margins: move buttons left, actions right. The row stays under the fight lane at every aspect
// ratio: the canvas follows the screen's height, and the camera keeps the ground above the row.
constexpr Vec2 kBtn{120, 120};
constexpr float kRowY = 84;            // centre of the row above the bottom edge
constexpr float kSideMargin = 44;      // from the screen's sides to the outer buttons' edges
constexpr float kControlAlpha = 0.7f;  // the fight shows through the controls
// How much larger than their bodies' natural size the characters are drawn (their models are scaled).
constexpr float kCharacterScale = 1.4f;

Object& control(Object& b) {
    if (auto* img = b.get<Image>()) img->color.a = kControlAlpha;
    return b;
}

Object& moveButton(World& w, Transform* parent, const char* name, float x, const char* sprite, Player& p, int dir) {
    Object& b = control(build::button(w, name, parent, {0, 0}, {x, kRowY}, kBtn, sprite, nullptr));
    auto& btn = *b.get<Button>();
    Ref<Player> ref(p);
    btn.onDown = [ref, dir] {
        if (ref) ref->btnMovements(dir);
    };
    btn.onUp = [ref] {
        if (ref) ref->stopMovement();
    };
    return b;
}

}  // namespace

Object& buildPlayer(World& w) {
    Object& root = build::object(w, "Player");
    root.setTag("Player");
    root.setLayer(layers::define("Player"));

    // Body: feet at the object's origin. The mass makes the 40000 dash impulse a 40 units/s burst,
    // well under the solver's speed cap.
    auto& body = root.add<Rigidbody2D>();
    body.mass = 1000.0f;
    // Three times the world's pull: the fixed 35 units/s air jump then rises under 7 units (12 over
    // the ground after a full jump) and the fighter is back on the ground in about 1.3 s.
    body.gravityScale = 3.0f;
    body.freezeRotation = true;
    auto& box = root.add<BoxCollider2D>();
    box.size = {0.9f, 1.9f};
    box.offset = {0, 0.95f};
    box.friction = 0.0f;

    Object& groundCheck = build::object(w, "GroundCheck", &root.transform(), {0, 0, 0});

    // Model: the body-part rig posed by the animator; animation events land on its behaviours.
    Object& model = build::object(w, "Model", &root.transform());
    model.transform().setLocalScale({kCharacterScale, kCharacterScale, kCharacterScale});
    auto& rig = model.add<RigRenderer>();
    rig.rig = "fighter";
    rig.height = 2.0f;
    rig.sortingOrder = 10;
    auto& anim = model.add<Animator>();
    anim.controllerName = "player";
    auto& skin = model.add<ChangeCharacter>();
    skin.playerBody = Ref<RigRenderer>(rig);
    skin._playerSkins = &fighterSkinCatalogue();

    // The weapons ride the rig's hand: each sits where the hand is in the rest pose, turned like the
    // forearm there (20 degrees), and then follows the hand as the animations move it. Sizes are the
    // art's at the rig's scale (2 units tall / 3.465 rig units). The weapon sprite shows a gun or a
    // sword; its box fits either at that scale.
    const Vec3 hand{0.174f, 0.757f, 0};
    constexpr float kForearmAtRest = 20;
    auto held = [&](const char* name, Vec2 size, const char* sprite, int order) -> SpriteRenderer& {
        SpriteRenderer& s = build::sprite(w, name, &model.transform(), hand, size, sprite, order);
        s.socket = "hand";
        s.transform().setLocalEulerAngles({0, 0, kForearmAtRest});
        return s;
    };
    auto& weaponSprite = held("WeaponSprite", {0.99f, 0.485f}, "", 12);
    Object& swordW = held("SwordWeapon", {0.99f, 0.277f}, "weapon/sword", 11).object();
    Object& gunW = held("GunWeapon", {0.716f, 0.485f}, "weapon/gun", 11).object();
    Object& bowW = held("ArcherWeapon", {0.416f, 1.016f}, "weapon/bow", 11).object();
    swordW.setActive(false);
    gunW.setActive(false);
    bowW.setActive(false);
    // The firing components sit where the muzzle and the nock are while aiming, turned so that their
    // up axis (the flight of what they spawn) points ahead of the fighter; as children of the weapons
    // they are active, and their cooldowns run, only in their weapon's mode.
    auto firing = [&](Object& weapon, const char* name, Vec3 inModel) -> Weapon& {
        Object& o = build::object(w, name, &weapon.transform());
        o.transform().setLocalPosition(
            weapon.transform().inverseTransformPoint(model.transform().transformPoint(inModel)));
        o.transform().setLocalEulerAngles({0, 0, -90 - kForearmAtRest});
        return o.add<Weapon>();
    };
    auto& gunFiring = firing(gunW, "GunFiring", {1.0f, 1.22f, 0});
    gunFiring.projectile = "Bullet";
    gunFiring.shotEffect = "GunFlash";
    gunFiring.startTimeBtwShots = 0.3f;
    auto& bowFiring = firing(bowW, "BowFiring", {0.8f, 1.25f, 0});
    bowFiring.projectile = "Arrow";
    bowFiring.shotEffect = "BowFlash";
    bowFiring.startTimeBtwShots = 0.5f;
    bowFiring.isArcher = true;

    // Melee: the hit circle sits just in front of the fists; it turns with the character.
    Object& attackPoint = build::object(w, "AttackPoint", &model.transform(), {0.75f, 1.1f, 0});
    auto& sparks =
        build::particles(w, "HitPart", &attackPoint.transform(), {}, "fx/hit", {1, 0.95f, 0.6f, 1}, 14, 4.5f, 0.3f);
    // The three sword trails, one per swing, lit by the swing animations' events.
    std::array<Ref<Object>, 3> trails;
    const Vec3 trailPos[] = {{0.7f, 1.2f, 0}, {0.8f, 0.9f, 0}, {0.6f, 1.5f, 0}};
    for (int i = 0; i < 3; ++i) {
        Object& t = build::sprite(w, "SwordTrail" + std::to_string(i + 1), &model.transform(), trailPos[i],
                                  {1.6f - 0.2f * static_cast<float>(i), 0.5f}, "fx/glow", 13)
                        .object();
        t.get<SpriteRenderer>()->color = {0.75f, 0.9f, 1, 0.8f};
        t.setActive(false);
        trails[static_cast<size_t>(i)] = Ref<Object>(t);
    }

    auto& dust = build::particles(w, "GroundHit", &root.transform(), {0, 0.05f, 0}, "fx/dust",
                                  {0.85f, 0.8f, 0.7f, 0.9f}, 10, 2.5f, 0.45f);
    dust.gravity = -1.0f;
    auto& trail = build::particles(w, "SmokeTrail", &root.transform(), {-0.3f, 0.3f, 0}, "fx/smoke", {1, 1, 1, 0.5f}, 0,
                                   0.6f, 0.5f);
    trail.rate = 18;
    trail.loop = true;
    auto& explode =
        build::particles(w, "PlayerExplode", &root.transform(), {0, 1, 0}, "fx/spark", {1, 0.5f, 0.1f, 1}, 40, 7, 0.8f);
    auto& achieve =
        build::particles(w, "SwordAchieve", &root.transform(), {0, 1, 0}, "fx/spark", {1, 0.9f, 0.3f, 1}, 24, 4, 0.6f);
    auto& skinFx =
        build::particles(w, "PlayerAchieve", &root.transform(), {0, 1, 0}, "fx/spark", {0.4f, 0.9f, 1, 1}, 30, 4, 0.7f);
    auto& blood = build::particles(w, "PlayerBlood", &root.transform(), {0, 1.1f, 0}, "fx/blood",
                                   {0.8f, 0.05f, 0.05f, 1}, 16, 3.5f, 0.5f);
    blood.gravity = -9.0f;
    auto& heal = build::particles(w, "HealPart", &root.transform(), {0, 1, 0}, "fx/sparkle", {0.5f, 1, 0.55f, 1}, 26,
                                  2.5f, 0.9f);

    auto& source = root.add<AudioSource>();
    auto& sounds = root.add<PlayerSoundsManager>();
    sounds.sound = Ref<AudioSource>(source);
    auto clips = [](const std::vector<std::string>& names) {
        std::vector<AudioClip> out;
        for (auto& n : names) out.push_back(AudioClip{n});
        return out;
    };
    sounds._clips = clips(playerClipNames());
    sounds.punchClips = clips(punchClipNames());
    sounds.swordClips = clips(swordClipNames());

    auto& attack = root.add<MaleeAttackFight>();
    auto& p = root.add<Player>();
    auto& health = root.add<PlayerHealth>();
    attack.hitStop = 0.066f;  // four frames at 60 Hz
    auto& feedback = root.add<HitFeedback>();
    feedback.health = Ref<PlayerHealth>(health);
    feedback.rig = Ref<RigRenderer>(rig);

    // The model's animation events (hit frames, footsteps, trails, bow release) land here.
    auto& events = model.add<PlayerAnimatorEvent>();
    events._playerAnimator = Ref<Animator>(anim);
    events.playersound = Ref<PlayerSoundsManager>(sounds);
    events._playerAttack = Ref<MaleeAttackFight>(attack);
    events.swordpart = trails;

    // On-screen controls.
    Object& controls = build::canvas(w, "PlayerCanvas", 10, &root.transform());
    controls.get<Canvas>()->matchWidthOrHeight = 1;
    Transform* ct = &controls.transform();
    const float near = kSideMargin + kBtn.x * 0.5f, far = near + kBtn.x + 24;
    Object& leftBtn = moveButton(w, ct, "LeftBtn", near, "ui/btn_left", p, -1);
    Object& rightBtn = moveButton(w, ct, "RightBtn", far, "ui/btn_right", p, +1);
    Object& jumpBtn = control(
        build::button(w, "JumpBtn", ct, {1, 0}, {-far, kRowY}, kBtn, "ui/btn_jump", build::callNamed(p, "Jumping")));
    Object& dashBtn = control(build::button(w, "DashBtn", ct, {1, 0}, {-far - 130, kRowY - 6}, {104, 104},
                                            "ui/btn_dash", build::callNamed(p, "ShootPlayer")));
    auto attackBtn = [&](const char* name, const char* sprite, const char* method) -> Object& {
        return control(
            build::button(w, name, ct, {1, 0}, {-near, kRowY}, kBtn, sprite, build::callNamed(attack, method)));
    };
    Object& gunBtn = attackBtn("GunAttackBtn", "ui/btn_gun", "fire");
    Object& swordBtn = attackBtn("SwordAttackBtn", "ui/btn_sword", "SwordAttack");
    Object& punchBtn = attackBtn("PunchBtn", "ui/btn_punch", "AttackCombat");
    Object& bowBtn = attackBtn("ArcherAttackBtn", "ui/btn_bow", "fire");
    gunBtn.setActive(false);
    swordBtn.setActive(false);
    bowBtn.setActive(false);
    // The enemies-left counter on its own art, a skull before the count; top right, so that on a 4:3
    // screen it stays clear of the health bar.
    Object& countBar = build::panel(w, "EnemyCountBar", ct, {1, 1}, {-160, -50}, {224, 64}, "ui/counter_bg");
    build::panel(w, "EnemyCountIcon", &countBar.transform(), {0, 0.5f}, {34, 0}, {48, 48}, "ui/icon_skull");
    Text& counter =
        build::text(w, "EnemiesCounter", &countBar.transform(), {0.5f, 0.5f}, {18, 0}, {150, 56}, "0/0", 34);
    // Health bar, top left: caption, frame, and the fill whose amount is the health fraction. The frame
    // keeps its art's 560 x 80 proportions at 0.6; the fill starts where the frame's art says its fill
    // begins (fill_at, 66 px in) and has the fill art's 476 x 32 at the same scale.
    constexpr float kHealthScale = 0.6f;
    Object& healthBar = build::panel(w, "HealthBar", ct, {0, 1}, {150 + 280 * kHealthScale, -50},
                                     Vec2{560, 80} * kHealthScale, "ui/health_frame");
    build::text(w, "HealthCaption", &healthBar.transform(), {0, 0.5f}, {-60, 0}, {110, 44}, "血量：", 28);
    Object& healthFill =
        build::panel(w, "HealthFill", &healthBar.transform(), {0, 0.5f}, {(66 + 476 * 0.5f) * kHealthScale, 0},
                     Vec2{476, 32} * kHealthScale, "ui/health_fill");

    // The character's popup canvas: the pickup offer and the skin offer, hidden until a pickup opens one.
    Object& popups = build::canvas(w, "PopupCanvas", 20, &root.transform());
    auto& popupCanvas = *popups.get<Canvas>();
    Object& offer = build::panel(w, "ForSwordPop", &popups.transform(), {0.5f, 0.5f}, {0, 0}, {560, 360}, "ui/panel");
    auto& offerCaller = offer.add<RewardedVideoAdCaller>();
    build::text(w, "OfferTitle", &offer.transform(), {0.5f, 1}, {0, -60}, {500, 60}, "看视频领取？", 34);
    Object& offerIcon =
        build::panel(w, "OfferIcon", &offer.transform(), {0.5f, 0.5f}, {0, 20}, {140, 140}, "world/pickup_sword");
    Object& watch = build::button(w, "OfferVideoBtn", &offer.transform(), {0.5f, 0}, {0, 70}, {260, 90}, "ui/btn_green",
                                  build::callNamed(offerCaller, "WatchRewardedVideo"));
    build::text(w, "OfferVideoText", &watch.transform(), {0.5f, 0.5f}, {0, 0}, {230, 70}, "看视频", 36);
    offerCaller._toOpen = Ref<Image>(offerIcon.get<Image>());
    offerCaller.openSpr = {Sprite{"world/pickup_sword"}, Sprite{"world/heart"}, Sprite{"world/pickup_bow"},
                           Sprite{"world/pickup_gun"}};
    offerCaller._player = Ref<Player>(p);
    offerCaller._playerHealth = Ref<PlayerHealth>(health);
    build::button(w, "OfferClose", &offer.transform(), {1, 1}, {-40, -40}, {70, 70}, "ui/btn_close",
                  build::callNamed(p, "offpopup"));
    offer.setActive(false);
    Object& skinOffer =
        build::panel(w, "WatchVideoPopup", &popups.transform(), {0.5f, 0.5f}, {0, 0}, {560, 360}, "ui/panel");
    skinOffer.add<RewardedVideoAdCaller>();
    skinOffer.setActive(false);

    p._Player = Ref<Object>(root);
    p.PlayerCanvas = Ref<Object>(controls);
    p.ForSwordPop = Ref<Object>(offer);
    p.SwordWeapon = Ref<Object>(swordW);
    p.GunWeapon = Ref<Object>(gunW);
    p.ArcherWeapon = Ref<Object>(bowW);
    p.fightBtns = {Ref<Object>(gunBtn), Ref<Object>(swordBtn), Ref<Object>(punchBtn), Ref<Object>(bowBtn)};
    // Every control that moves the fighter: a confirmed loss hides them all.
    p.moveBtns = {Ref<Object>(leftBtn), Ref<Object>(rightBtn), Ref<Object>(jumpBtn), Ref<Object>(dashBtn)};
    p._playerSound = Ref<PlayerSoundsManager>(sounds);
    p._changeSkin = Ref<ChangeCharacter>(skin);
    p.maxSpeed = 12.5f;
    p.jumpForce = 30.0f;  // a 5 unit jump at three times the world's pull: the low platforms in one
    p.groundHit = Ref<ParticleSystem>(dust);
    p.smokeTrail = Ref<ParticleSystem>(trail);
    p.playerExplode = Ref<ParticleSystem>(explode);
    p.swordAchievePart = Ref<ParticleSystem>(achieve);
    p.playerAchievePart = Ref<ParticleSystem>(skinFx);
    p._enemiesCounter = Ref<Text>(counter);
    p.GroundCheck = Ref<Object>(groundCheck);
    p.whatIsGround = layers::mask({"IsGrounded"});
    p._playerAnimator = Ref<Animator>(anim);
    p._playerRigid = Ref<Rigidbody2D>(body);
    p._weponsSpr = {Sprite{"weapon/gun"}, Sprite{"weapon/sword"}};
    p._WeaponspRender = Ref<SpriteRenderer>(weaponSprite);
    p._playerCanvas = Ref<Canvas>(popupCanvas);
    p.watchVideoPopup = Ref<Object>(skinOffer);
    p.enemycountBar = Ref<Object>(countBar);

    attack.anim = Ref<Animator>(anim);
    gunFiring.playerSoundMan = Ref<PlayerSoundsManager>(sounds);
    gunFiring._player = Ref<Player>(p);
    bowFiring._player = Ref<Player>(p);
    attack._playerWeapon = Ref<Weapon>(gunFiring);
    attack._playerWeapon2 = Ref<Weapon>(bowFiring);
    attack._player = Ref<Player>(p);
    attack._playerSound = Ref<PlayerSoundsManager>(sounds);
    attack.AttackPoint = Ref<Object>(attackPoint);
    attack._attackRange = 0.6f;
    layers::define("Enemy");
    attack.enemyLayer = layers::mask({"Enemy"});
    attack.hitPart = Ref<ParticleSystem>(sparks);
    attack._playerEvent = Ref<PlayerAnimatorEvent>(events);
    attack.maleeAtcBtn = Ref<Button>(punchBtn.get<Button>());
    attack.swordAtcBtn = Ref<Button>(swordBtn.get<Button>());

    health.player = Ref<Object>(root);
    health._HealthBarUI = Ref<Image>(healthFill.get<Image>());
    health._playerAnim = Ref<Animator>(anim);
    health._playerBloodpart = Ref<ParticleSystem>(blood);
    health.healPart = Ref<ParticleSystem>(heal);

    // The revive offer, shown by the health component at the first death. Declining confirms the loss
    // (the lose branch follows 3 s later).
    Object& revive = build::panel(w, "RevivePanel", &popups.transform(), {0.5f, 0.5f}, {0, 0}, {600, 400}, "ui/panel");
    build::text(w, "ReviveTitle", &revive.transform(), {0.5f, 1}, {0, -70}, {540, 70}, "REVIVE?", 52);
    build::panel(w, "ReviveVideoIcon", &revive.transform(), {0.5f, 0.55f}, {0, 0}, {110, 110}, "ui/icon_video");
    Object& reviveBtn =
        build::button(w, "ReviveBtn", &revive.transform(), {0.5f, 0}, {-130, 80}, {230, 90}, "ui/btn_green", nullptr);
    build::text(w, "ReviveBtnText", &reviveBtn.transform(), {0.5f, 0.5f}, {0, 0}, {200, 70}, "VIDEO", 34);
    Ref<PlayerHealth> healthRef(health);
    Ref<Object> reviveRef(revive);
    Object& noThanks = build::button(w, "NoThanksBtn", &revive.transform(), {0.5f, 0}, {130, 80}, {230, 90},
                                     "ui/btn_grey", [healthRef, reviveRef] {
                                         if (reviveRef) reviveRef->setActive(false);
                                         if (PlayerHealth* h = healthRef.get()) {
                                             h->ischeckRevive = true;
                                             h->youLose();
                                         }
                                     });
    build::text(w, "NoThanksText", &noThanks.transform(), {0.5f, 0.5f}, {0, 0}, {200, 70}, "NO THANKS", 30);
    revive.setActive(false);
    health.RevivePanel = Ref<Object>(revive);
    return root;
}

}  // namespace ff
