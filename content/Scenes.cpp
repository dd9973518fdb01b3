// The splash, the main menu and the first level.
#include "content/Scenes.h"
#include "content/ClipCatalogue.h"

#include <string>

#include "ads/BigBanner.h"
#include "analytics/AnalyticsManagers.h"
#include "analytics/LevelStartReporter.h"
#include "content/AdObjects.h"
#include "content/Build.h"
#include "content/Parallax.h"
#include "content/PickupTemplates.h"
#include "content/PlayerTemplate.h"
#include "menus/MainMenuManager.h"
#include "menus/MusicManager.h"
#include "menus/SettingsPanel.h"
#include "menus/SoundManager.h"
#include "menus/SplashScript.h"
#include "player/CameraController.h"
#include "player/CameraShakeAddOn.h"
#include "player/Player.h"

namespace ff {

Object& addMainCamera(World& w, Vec3 pos, float size) {
    Object& cam = build::object(w, "Main Camera", nullptr, pos);
    cam.setTag("MainCamera");
    cam.add<Camera>().orthographicSize = size;
    return cam;
}

// The scene's numbered clips and its music loop.
void addAudio(World& w, const char* music) {
    Object& sound = build::object(w, "SoundManager");
    sound.add<AudioSource>();
    sound.add<SoundManager>()._clips = clipsNamed(soundManagerClipNames());
    Object& m = build::object(w, "Music");
    auto& src = m.add<AudioSource>();
    src.clip = AudioClip{music};
    src.loop = true;
    m.add<MusicManager>();
}

void buildSplash(World& w) {
    addAnalyticsManagers(w);  // first: see AnalyticsManagers.h
    addAdManagers(w);
    addMainCamera(w, {0, 0, -10}, 5);
    Object& canvas = build::canvas(w, "SplashCanvas");
    Object& p1 = build::panel(w, "Panel1", &canvas.transform(), {0.5f, 0.5f}, {0, 0}, {1280, 720}, "ui/menu_bg");
    build::sprite(w, "Logo", &p1.transform(), {}, {1, 1}, "ui/logo");
    Object& p2 = build::panel(w, "Panel2", &canvas.transform(), {0.5f, 0.5f}, {0, 0}, {1280, 720}, "ui/menu_bg");
    build::text(w, "Notice", &p2.transform(), {0.5f, 0.5f}, {0, 0}, {1100, 200},
                "This device does not have enough memory to run Fistfall. Tap to close.", 36);
    p2.setActive(false);
    Object& logic = build::object(w, "Splash");
    auto& screen = logic.add<SplashScreen>();
    screen.panel1 = Ref<Object>(p1);
    screen.panel2 = Ref<Object>(p2);
    logic.add<SplashScript>();
}

void buildMainMenu(World& w) {
    addAnalyticsManagers(w);  // first: see AnalyticsManagers.h
    addAdManagers(w);
    addMainCamera(w, {0, 0, -10}, 5);
    build::object(w, "BigBanner").add<BigBanner>();
    addAudio(w, "music_menu");
    Object& canvas = build::canvas(w, "MenuCanvas");
    Transform* ct = &canvas.transform();
    build::panel(w, "Background", ct, {0.5f, 0.5f}, {0, 0}, {1280, 720}, "ui/menu_bg");
    build::panel(w, "Logo", ct, {0.5f, 1}, {0, -170}, {560, 220}, "ui/logo");
    Object& coins = build::panel(w, "CoinBar", ct, {0, 1}, {170, -60}, {260, 76}, "ui/panel");
    build::panel(w, "CoinIcon", &coins.transform(), {0, 0.5f}, {40, 0}, {56, 56}, "ui/coin_icon");
    Text& coinText = build::text(w, "CoinsText", &coins.transform(), {0.5f, 0.5f}, {25, 0}, {170, 60}, "0", 36);

    Object& logic = build::object(w, "MainMenuManager");
    auto& menu = logic.add<MainMenuManager>();
    Object& start = build::button(w, "StartBtn", ct, {0.5f, 0}, {0, 170}, {360, 120}, "ui/btn_green",
                                  build::callNamed(menu, "startBtn"));
    Text& caption = build::text(w, "StartBtnText", &start.transform(), {0.5f, 0.5f}, {0, 4}, {340, 100}, "关卡 1", 48);
    Object& settings = buildSettingsPanel(w, ct);
    Ref<Object> settingsRef(settings);
    build::button(w, "SettingsBtn", ct, {1, 1}, {-70, -60}, {90, 90}, "ui/btn_settings",
                  [settingsRef, m = Ref<MainMenuManager>(menu)] {
                      if (m) m->playClickSound();
                      if (settingsRef) settingsRef->setActive(true);
                  });
    settings.transform().setAsLastSibling();
    menu.CoinsText = Ref<Text>(coinText);
    menu.startBtnText = Ref<Text>(caption);
}

void buildLevel1(World& w) {
    addAnalyticsManagers(w);  // first: see AnalyticsManagers.h
    addAdManagers(w);
    addLevelAdCaller(w);
    // The level's start reports, until the level manager makes them.
    build::object(w, "LevelStartReporter").add<LevelStartReporter>();
    Object& cam = addMainCamera(w, {0, 4, -10}, 9.5f);
    auto& follow = cam.add<CameraController>();
    follow.cam = Ref<Camera>(*cam.get<Camera>());
    cam.add<CameraShakeAddOn>();
    addAudio(w, "music_level");
    int ground = layers::define("IsGrounded");
    buildParallaxLayer(w, "Sky", "bg/sky_day", {8, 32}, 7, 0.0f, -8, -100);
    buildParallaxLayer(w, "Clouds", "bg/clouds", {34, 6}, 3, 0.15f, 9, -95);
    buildParallaxLayer(w, "Hills", "bg/far_hills", {30, 8.2f}, 3, 0.5f, -1, -90);
    buildParallaxLayer(w, "Trees", "bg/near_trees", {24, 5.6f}, 3, 0.75f, -1.5f, -80);
    build::groundStrip(w, "Ground", -20, 100, 0, 12, ground);
    const Vec2 platforms[][2] = {{{14, 3}, {6, 0.6f}},
                                 {{24, 5.5f}, {5, 0.6f}},
                                 {{36, 3.5f}, {7, 0.6f}},
                                 {{50, 6}, {6, 0.6f}},
                                 {{62, 3}, {8, 0.6f}}};
    int i = 0;
    for (auto& p : platforms)
        build::solid(w, "Platform" + std::to_string(++i), p[0], p[1], "world/platform", ground, 1);
    build::solid(w, "WallLeft", {-20.5f, 8}, {1, 20}, "world/ground_top", ground, 0);
    build::solid(w, "WallRight", {100.5f, 8}, {1, 20}, "world/ground_top", ground, 0);
    // One of each pickup along the way (the sword and the heart free, the rest for a video), a chest on
    // the last platform, and the drop points of the low-health heart.
    placePickup(w, "SwordPickup", {6, 0}, true);
    placePickup(w, "GunPickup", {19, 0}, false);
    placePickup(w, "BowPickup", {30, 0}, false);
    placePickup(w, "HeartPickup", {43, 0}, true);
    placePickup(w, "CharacterPickup", {56, 0}, false);
    w.instantiate("Chest", {62, 3.3f, 0});
    placeHeartDrops(w, {{10, 0}, {40, 0}, {75, 0}});
    // Until the level manager exists, the scene creates the fighter and points the camera at it.
    if (Object* player = w.instantiate("Player", {0, 0, 0})) {
        follow.target = Ref<Object>(*player);
        follow.isFollow = true;
    }
}

void registerScenes() {
    registerTemplate("Player", buildPlayer);
    registerScene("Splash", buildSplash);
    registerScene("MainMenu", buildMainMenu);
    registerScene("Level1", buildLevel1);
}

}  // namespace ff
