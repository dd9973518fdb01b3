// The player template's on-screen controls, the enemies-left counter, the health bar and the coin bar.
#include "content/Build.h"
#include "content/PlayerTemplateParts.h"
#include "player/MaleeAttackFight.h"
#include "player/Player.h"
#include "progress/CoinsCollector.h"

namespace ff::player_parts {

namespace {

// Layout of the level controls in reference pixels (1280x720), one row along the bottom inside the
// safe margins: move buttons left, actions right. The row stays under the fight lane at every aspect
// ratio: the canvas follows the screen's height, and the camera keeps the ground above the row.
constexpr Vec2 kBtn{120, 120};
constexpr float kRowY = 84;            // centre of the row above the bottom edge
constexpr float kDashY = 108;          // the dash button's centre: its lower edge 56 px up
constexpr float kSideMargin = 44;      // from the screen's sides to the outer buttons' edges
constexpr float kControlAlpha = 0.7f;  // the fight shows through the controls
constexpr float kNear = kSideMargin + kBtn.x * 0.5f, kFar = kNear + kBtn.x + 24;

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

void buildButtons(World& w, Hud& h, Player& p, MaleeAttackFight& attack) {
    Transform* ct = &h.controls->transform();
    h.moveBtns[0] = &moveButton(w, ct, "LeftBtn", kNear, "ui/btn_left", p, -1);
    h.moveBtns[1] = &moveButton(w, ct, "RightBtn", kFar, "ui/btn_right", p, +1);
    h.moveBtns[2] = &control(
        build::button(w, "JumpBtn", ct, {1, 0}, {-kFar, kRowY}, kBtn, "ui/btn_jump", build::callNamed(p, "Jumping")));
    // The dash, the smallest, sits higher than the row: on a narrow screen it is the button nearest the
    // ad banner at the bottom's middle (about 50 px tall), and its lower edge stays above that.
    h.moveBtns[3] = &control(build::button(w, "DashBtn", ct, {1, 0}, {-kFar - 130, kDashY}, {104, 104}, "ui/btn_dash",
                                           build::callNamed(p, "ShootPlayer")));
    // The attack buttons share a place; the weapon in hand says which one shows.
    auto attackBtn = [&](const char* name, const char* sprite, const char* method) -> Object* {
        return &control(
            build::button(w, name, ct, {1, 0}, {-kNear, kRowY}, kBtn, sprite, build::callNamed(attack, method)));
    };
    h.fightBtns[0] = attackBtn("GunAttackBtn", "ui/btn_gun", "fire");
    h.fightBtns[1] = attackBtn("SwordAttackBtn", "ui/btn_sword", "SwordAttack");
    h.fightBtns[2] = attackBtn("PunchBtn", "ui/btn_punch", "AttackCombat");
    h.fightBtns[3] = attackBtn("ArcherAttackBtn", "ui/btn_bow", "fire");
    h.fightBtns[0]->setActive(false);
    h.fightBtns[1]->setActive(false);
    h.fightBtns[3]->setActive(false);
}

// The enemies-left counter on its own art, a skull before the count; top right, so that on a 4:3
// screen it stays clear of the health bar.
void buildEnemyCounter(World& w, Hud& h) {
    Transform* ct = &h.controls->transform();
    h.countBar = &build::panel(w, "EnemyCountBar", ct, {1, 1}, {-160, -50}, {224, 64}, "ui/counter_bg");
    build::panel(w, "EnemyCountIcon", &h.countBar->transform(), {0, 0.5f}, {34, 0}, {48, 48}, "ui/icon_skull");
    h.counter =
        &build::text(w, "EnemiesCounter", &h.countBar->transform(), {0.5f, 0.5f}, {18, 0}, {150, 56}, "0/0", 34);
}

// Health bar, top left: caption, frame, and the fill whose amount is the health fraction. The frame keeps
// its art's 560 x 80 proportions at 0.6; the fill starts where the frame's art says its fill begins
// (fill_at, 66 px in) and has the fill art's 476 x 32 at the same scale.
void buildHealthBar(World& w, Hud& h) {
    constexpr float kHealthScale = 0.6f;
    Object& bar = build::panel(w, "HealthBar", &h.controls->transform(), {0, 1}, {150 + 280 * kHealthScale, -50},
                               Vec2{560, 80} * kHealthScale, "ui/health_frame");
    build::text(w, "HealthCaption", &bar.transform(), {0, 0.5f}, {-60, 0}, {110, 44}, "血量：", 28);
    h.healthFill = &build::panel(w, "HealthFill", &bar.transform(), {0, 0.5f}, {(66 + 476 * 0.5f) * kHealthScale, 0},
                                 Vec2{476, 32} * kHealthScale, "ui/health_fill");
}

// The level's coin counter, top right: balance coins picked up in this level.
void buildCoinBar(World& w, Hud& h, Object& root) {
    Object& coinBar = build::panel(w, "CoinBar", &h.controls->transform(), {1, 1}, {-150, -50}, {220, 64}, "ui/panel");
    build::panel(w, "CoinIcon", &coinBar.transform(), {0, 0.5f}, {36, 0}, {52, 52}, "ui/coin_icon");
    Text& coinText = build::text(w, "CoinText", &coinBar.transform(), {0.5f, 0.5f}, {22, 0}, {150, 56}, "0", 34);
    auto& collector = root.add<CoinsCollector>();
    collector.Player = Ref<Object>(root);
    collector.CoinText = Ref<Text>(coinText);
}

}  // namespace

Hud buildHud(World& w, Object& root, Player& p, MaleeAttackFight& attack) {
    Hud h;
    h.controls = &build::canvas(w, "PlayerCanvas", 10, &root.transform());
    h.controls->get<Canvas>()->matchWidthOrHeight = 1;
    buildButtons(w, h, p, attack);
    buildEnemyCounter(w, h);
    buildHealthBar(w, h);
    buildCoinBar(w, h, root);
    return h;
}

}  // namespace ff::player_parts
