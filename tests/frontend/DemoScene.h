// A scene that exercises everything the front end draws: a sky and hills, tiled ground, the fighter and
// three enemies posed by their animators (facing both ways), coins, a chest, a door, particles, a laser
// line, a world text, and the level interface with a health bar, captions in Chinese and the buttons.
// Shared by the front-end tests (screenshots for people to look at) and the drawing benchmark.
#pragma once

#include <string>

#include "content/Build.h"
#include "platform/animation.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace ff::demo {

// Fills a caller's world with one fixed picture and leaves stepping and drawing to the caller.
// Each posed character comes from one helper, which attaches a rig and an animator and hands the
// object back so that the caller can start a clip on it. The scene builder works from back to
// front through sorting orders: backdrop below zero, ground at 0, props just above, characters
// from 8 to 11, coins at 101. Interface pieces all hang from one canvas transform, so the canvas
// has to be made before them.
inline Object& rig(World& w, const std::string& name, const std::string& rigName, int skin, const std::string& anim,
                   Vec3 pos, float yaw, float height, int order) {
    Object& o = build::object(w, name, nullptr, pos);
    o.transform().setEulerAngles({0, yaw, 0});
    auto& rr = o.add<RigRenderer>();
    rr.rig = rigName;
    rr.skin = skin;
    rr.height = height;
    rr.sortingOrder = order;
    o.add<Animator>().controllerName = anim;
    return o;
}

// Builds the scene; `extraEnemies` adds that many more posed enemies and coins (the benchmark's crowd).
inline void build(World& w, int extraEnemies = 0) {
    // The orthographic size set below is half the view's height, so the view runs from y -1.8 to
    // 10.2. At 1280 x 720 it is about 21.3 units wide, and the backdrop and ground pieces are 28
    // wide to reach past both sides.
    Object& cam = build::object(w, "Main Camera", nullptr, {0, 4.2f, -10});
    cam.setTag("MainCamera");
    auto& c = cam.add<Camera>();
    c.orthographicSize = 6;
    c.background = {0.45f, 0.7f, 0.95f, 1};

    // Backdrop: sky, far hills, near trees; behind everything.
    build::sprite(w, "Sky", nullptr, {-14, -2, 5}, {28, 14}, "bg/sky_day", -100);
    build::sprite(w, "Hills", nullptr, {-14, 0.5f, 4}, {28, 3.8f}, "bg/far_hills", -90);
    build::sprite(w, "Trees", nullptr, {-14, 0.8f, 3}, {28, 3.2f}, "bg/near_trees", -80);
    // Ground: a grassy top over filled earth.
    build::sprite(w, "GroundTop", nullptr, {-14, -1, 0}, {28, 1}, "world/ground_top", 0);
    build::sprite(w, "GroundFill", nullptr, {-14, -4, 0}, {28, 3}, "world/ground_fill", 0);
    // The three pieces must meet without a gap: the left one starts at 4 and is 1 wide, the middle
    // starts at 5 and is 3 wide, the right starts at 8. Moving or resizing one means changing its
    // neighbours.
    build::sprite(w, "Platform", nullptr, {4, 3.2f, 0}, {1, 0.64f}, "world/platform_left", 0);
    build::sprite(w, "Platform", nullptr, {5, 3.2f, 0}, {3, 0.64f}, "world/platform_mid", 0);
    build::sprite(w, "Platform", nullptr, {8, 3.2f, 0}, {1, 0.64f}, "world/platform_right", 0);
    build::sprite(w, "Door", nullptr, {9.2f, 0, 0}, {1.8f, 2.6f}, "world/door_closed", 1);
    build::sprite(w, "Chest", nullptr, {-7.5f, 0, 0}, {1.4f, 1.4f}, "world/chest_closed", 2);
    // Coins stand 0.9 apart, at x 5, 5.9, 6.8 and 7.7. Order 101 keeps them above every character.
    for (int i = 0; i < 4; ++i)
        build::sprite(w, "Coin", nullptr, {5 + i * 0.9f, 4.4f, 0}, {0.64f, 0.64f}, "world/coin_spin", 101);
    build::sprite(w, "Heart", nullptr, {-5.5f, 1.2f, 0}, {0.8f, 0.72f}, "world/heart", 3);

    Object& player = rig(w, "Player", "fighter", 0, "player", {-3.5f, 0, 0}, 0, 2.4f, 10);
    // The clip is asked for after the helper has added the animator and named its controller;
    // before that there is nothing to play it on.
    player.get<Animator>()->play("Punch");
    // The sword is a child of the player, so it moves with it, and its order 11 is one above the
    // player's 10. The socket name set below ties it to the rig's hand.
    auto& sword =
        build::sprite(w, "SwordWeapon", &player.transform(), {0.5f, 1.2f, 0}, {1.3f, 0.4f}, "weapon/sword", 11);
    sword.socket = "hand";
    // A yaw of 110 faces left and -110 faces right, so this one looks towards the player while the
    // crab looks away.
    rig(w, "Grunt", "enemy/grunt", 0, "enemy", {0.2f, 0, 0}, 110, 2.5f, 9).get<Animator>()->play("Run");
    rig(w, "Crab", "enemy/crab", 0, "crab", {6.0f, 0, 0}, -110, 1.3f, 9);
    // The height 3.52 is the platform's 3.2 plus half of its 0.64. It faces left, the way the beam
    // below runs.
    Object& laser = rig(w, "Laser", "enemy/laser", 0, "laser_enemy", {6.0f, 3.52f, 0}, 110, 2.2f, 9);
    laser.get<Animator>()->play("EndermanLaser_Shot");
    for (int i = 0; i < extraEnemies; ++i) {
        // Columns run from -12 to 11 and then start again. The kind repeats every 3 and the facing
        // every 2, both of which divide 24, so number 24 lands exactly on number 0 with the same
        // look. Number 7 is a grunt at x -5 with yaw 110.
        float x = -12 + static_cast<float>(i % 24);
        rig(w, "Crowd", i % 3 == 0 ? "enemy/crab" : "enemy/grunt", 0, i % 3 == 0 ? "crab" : "enemy", {x, 0, 0.1f},
            i % 2 ? 110.0f : -110.0f, i % 3 == 0 ? 1.3f : 2.3f, 8)
            .get<Animator>()
            ->play("Run");
        // The height cycles through five steps from 2.5 to 4.5, so coins in a reused column differ
        // in height: number 0 has 2.5 and number 24 has 4.5. Number 7 gets its coin at (-4.6,
        // 3.5).
        build::sprite(w, "Coin", nullptr, {x + 0.4f, 2.5f + (i % 5) * 0.5f, 0}, {0.64f, 0.64f}, "world/coin_spin", 101);
    }

    Object& beam = build::object(w, "Beam");
    auto& line = beam.add<LineRenderer>();
    // Both ends share y 5, which makes the line level: it starts near the laser enemy and runs 7.2
    // units to the left.
    line.points[0] = {5.2f, 5.0f, 0};
    line.points[1] = {-2.0f, 5.0f, 0};
    line.width = 0.22f;
    line.color = {1, 0.2f, 0.25f, 0.9f};

    auto& sparks =
        build::particles(w, "Sparks", nullptr, {0.8f, 1.5f, 0}, "fx/spark", {1, 0.85f, 0.3f, 1}, 18, 3.5f, 0.9f);
    // Nothing here starts an emitter by a call, so each of the three needs this flag to show
    // particles once the world is stepped.
    sparks.playOnAwake = true;
    auto& dust =
        build::particles(w, "Dust", nullptr, {-3.5f, 0.1f, 0}, "fx/dust", {0.9f, 0.85f, 0.75f, 0.9f}, 8, 1.5f, 0.8f);
    dust.playOnAwake = true;
    auto& blood = build::particles(w, "Blood", nullptr, {0.6f, 1.8f, 0}, "", {0.8f, 0.1f, 0.15f, 1}, 12, 2.5f, 0.7f);
    blood.playOnAwake = true;
    blood.gravity = 6;

    Object& board = build::object(w, "CounterBoard", nullptr, {-7.5f, 3.0f, 0});
    auto& tm = board.add<TextMesh>();
    tm.text = "2/5";
    tm.size = 0.7f;
    tm.color = {1, 0.95f, 0.6f, 1};

    // The level interface.
    Object& canvas = build::canvas(w, "ControllerCanvas", 10);
    // Every panel, text and button below takes this as its parent. The first pair of numbers after
    // it is the anchor, with (0, 1) the top left and (1, 0) the bottom right, so offsets from the
    // top are negative in y and offsets from the right are negative in x.
    Transform* ct = &canvas.transform();
    build::panel(w, "HealthFrame", ct, {0, 1}, {300, -60}, {420, 60}, "ui/health_frame");
    Object& fill = build::panel(w, "HealthFill", ct, {0, 1}, {320, -60}, {357, 24}, "ui/health_fill");
    // Only the left 0.7 of the picture is drawn, about 250 of its 357 units, so a partly filled
    // bar is exercised as well.
    fill.get<Image>()->fillAmount = 0.7f;
    build::text(w, "HealthLabel", ct, {0, 1}, {60, -60}, {120, 50}, "血量：", 34);
    build::text(w, "LevelTitle", ct, {0.5f, 1}, {0, -55}, {300, 70}, "关卡 1", 48, {1, 0.92f, 0.4f, 1});
    build::panel(w, "CoinIcon", ct, {1, 1}, {-200, -55}, {64, 64}, "ui/coin_icon");
    build::text(w, "CoinCount", ct, {1, 1}, {-110, -55}, {110, 60}, "120", 40);
    build::button(w, "LeftBtn", ct, {0, 0}, {110, 110}, {150, 150}, "ui/btn_left", nullptr);
    build::button(w, "RightBtn", ct, {0, 0}, {290, 110}, {150, 150}, "ui/btn_right", nullptr);
    build::button(w, "JumpBtn", ct, {1, 0}, {-130, 110}, {150, 150}, "ui/btn_jump", nullptr);
    build::button(w, "DashBtn", ct, {1, 0}, {-300, 90}, {120, 120}, "ui/btn_dash", nullptr);
    build::button(w, "PunchBtn", ct, {1, 0}, {-160, 270}, {150, 150}, "ui/btn_punch", nullptr);
    build::button(w, "BackBtn", ct, {0, 1}, {60, -140}, {80, 80}, "ui/btn_pause", nullptr);
    Object& sound = build::panel(w, "SoundToggle", ct, {1, 1}, {-300, -55}, {44, 44});
    sound.add<Toggle>();
}

}  // namespace ff::demo
