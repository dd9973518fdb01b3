// The splash, the main menu and the first level.
#include "content/Scenes.h"
#include "content/ClipCatalogue.h"

#include <string>

#include "ads/BigBanner.h"
#include "analytics/AnalyticsManagers.h"
#include "content/AdObjects.h"
#include "content/Build.h"
#include "content/CoinTemplate.h"
#include "content/MenuPanels.h"
#include "content/PickupTemplates.h"
#include "content/PlayerTemplate.h"
#include "level/CanvasSetting.h"
#include "menus/MainMenuManager.h"
#include "menus/MenuNavigator.h"
#include "menus/MusicManager.h"
#include "menus/SettingsPanel.h"
#include "menus/ShowFPS.h"
#include "menus/SoundManager.h"
#include "menus/SplashScript.h"
#include "player/CameraController.h"
#include "player/CameraShakeAddOn.h"
#include "player/ImpactShake.h"
#include "player/Player.h"

namespace ff {

// The menu's backdrop, standing on the screen's bottom edge and a third larger than the reference
// screen: it covers every screen from 4:3 (1024 x 768 at the menu's width match needs 960 px of height)
// to 21:9 (2520 x 1080 at its height match needs 1680 px of width); a 16:9 screen loses only sky and
// its far sides.
constexpr Vec2 kBackdrop{1712, 963};

Object& addMainCamera(World& w, Vec3 pos, float size) {
    Object& cam = build::object(w, "Main Camera", nullptr, pos);
    cam.setTag("MainCamera");
    cam.add<Camera>().orthographicSize = size;
    return cam;
}

Object& addLevelCamera(World& w, Vec3 pos) {
    Object& cam = addMainCamera(w, pos, 9.5f);
    auto& follow = cam.add<CameraController>();
    follow.Offsets = -0.5f;  // the view rests 5 units above the fighter: the ground clears the controls
    follow.cam = Ref<Camera>(*cam.get<Camera>());
    cam.add<CameraShakeAddOn>();
    cam.add<ImpactShake>();  // last: kills and boss hits kick the view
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

// The frame counter, made once: it survives every later scene.
void addFrameCounter(World& w) {
    for (auto& o : w.objects())
        if (o->get<ShowFPS>() && !o->isDestroying()) return;
    Object& canvas = build::canvas(w, "FpsCanvas", 100);
    Text& t = build::text(w, "FpsText", &canvas.transform(), {0, 0}, {70, 18}, {130, 28}, "", 20, {1, 1, 1, 0.8f});
    t.align = Text::Align::Left;
    auto& fps = canvas.add<ShowFPS>();
    fps.refresh = 0.5f;
    fps.m_Text = Ref<Text>(t);
}

void buildSplash(World& w) {
    addAnalyticsManagers(w);  // first: see AnalyticsManagers.h
    addAdManagers(w);
    addMainCamera(w, {0, 0, -10}, 5);
    addFrameCounter(w);
    Object& canvas = build::canvas(w, "SplashCanvas");
    Object& p1 = build::panel(w, "Panel1", &canvas.transform(), {0.5f, 0}, {0, 0}, kBackdrop, "ui/menu_bg");
    p1.get<UiRect>()->pivot = {0.5f, 0};
    build::panel(w, "Logo", &p1.transform(), {0.5f, 0.5f}, {0, 40}, {700, 275}, "ui/logo");
    Object& p2 = build::panel(w, "Panel2", &canvas.transform(), {0.5f, 0}, {0, 0}, kBackdrop, "ui/menu_bg");
    p2.get<UiRect>()->pivot = {0.5f, 0};
    build::panel(w, "NoticeLogo", &p2.transform(), {0.5f, 0.5f}, {0, 170}, {480, 190}, "ui/logo");
    // The notice on a panel of its own, so the clouds behind never wash it out.
    Object& box = build::panel(w, "NoticeBox", &p2.transform(), {0.5f, 0.5f}, {0, -90}, {900, 200}, "ui/counter_bg");
    build::text(w, "Notice", &box.transform(), {0.5f, 0.5f}, {0, 0}, {820, 160},
                "这台设备的内存不够运行本游戏。\n点击屏幕关闭。", 38);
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
    addFrameCounter(w);
    Object& canvas = build::canvas(w, "MenuCanvas");
    canvas.add<CanvasSetting>();  // matches the width below 1.9:1, so the widest panels fit a 4:3 screen
    Transform* ct = &canvas.transform();
    Object& bg = build::panel(w, "Background", ct, {0.5f, 0}, {0, 0}, kBackdrop, "ui/menu_bg");
    bg.get<UiRect>()->pivot = {0.5f, 0};
    Object& coins = build::panel(w, "CoinBar", ct, {0, 1}, {170, -60}, {266, 76}, "ui/counter_bg");
    build::panel(w, "CoinIcon", &coins.transform(), {0, 0.5f}, {40, 0}, {56, 56}, "ui/coin_icon");
    Text& coinText = build::text(w, "CoinsText", &coins.transform(), {0.5f, 0.5f}, {25, 0}, {170, 60}, "0", 36);
    Ref<Text> balance(coinText);

    Object& logic = build::object(w, "MainMenuManager");
    auto& mgr = logic.add<MainMenuManager>();
    Ref<MainMenuManager> m(mgr);
    mgr.CoinsText = balance;

    // The home screen: logo, start, the four panel buttons and the corner buttons.
    Object& home = build::object(w, "Home", ct);
    Transform* ht = &home.transform();
    build::panel(w, "Logo", ht, {0.5f, 1}, {0, -170}, {560, 220}, "ui/logo");
    Object& start = build::button(w, "StartBtn", ht, {0.5f, 0}, {0, 170}, {360, 120}, "ui/btn_green",
                                  build::callNamed(mgr, "startBtn"));
    Text& caption =
        build::text(w, "StartBtnText", &start.transform(), {0.5f, 0.5f}, {0, 6}, {300, 84}, "关卡 1", 48, menu::kWhite);
    mgr.startBtnText = Ref<Text>(caption);

    Object* boss = nullptr;
    menu::Modal levels = menu::buildLevelPanel(w, ct);
    menu::Modal bosses = menu::buildBossPanel(w, ct, boss);
    menu::Modal shop = menu::buildShopPanel(w, ct, balance);
    menu::Modal skins = menu::buildSkinPanel(w, ct, balance);
    Object& settings = buildSettingsPanel(w, ct);
    auto opener = [m](Object* panel, bool banner) {
        Ref<Object> p(panel);
        return [m, p, banner] {
            if (MainMenuManager* mm = m.get()) {
                mm->playClickSound();
                if (banner) mm->checkbigbanner();
            }
            if (Object* o = p.get()) o->setActive(true);
        };
    };
    menu::captionButton(w, "LevelsBtn", ht, {0, 0}, {200, 250}, {300, 104}, "blue", "选关", 44,
                        opener(levels.root, false));
    menu::captionButton(w, "BossBtn", ht, {0, 0}, {200, 130}, {300, 104}, "red", "首领", 44,
                        opener(bosses.root, false));
    menu::captionButton(w, "ShopBtn", ht, {1, 0}, {-200, 250}, {300, 104}, "yellow", "升级", 44,
                        opener(shop.root, true));
    menu::captionButton(w, "SkinsBtn", ht, {1, 0}, {-200, 130}, {300, 104}, "blue", "皮肤", 44,
                        opener(skins.root, false));
    build::button(w, "SettingsBtn", ht, {1, 1}, {-70, -60}, {90, 90}, "ui/btn_settings", opener(&settings, false));

    Object& rate = menu::buildRateUsPanel(w, ct);
    Object* rateDialog = &rate.transform().child(0)->object();
    Ref<Object> rateRef(rate), dialogRef(*rateDialog);
    build::button(w, "RateUsBtn", ht, {1, 1}, {-170, -60}, {90, 90}, "ui/btn_rate", [m, rateRef, dialogRef] {
        if (m) m->playClickSound();
        if (rateRef) rateRef->setActive(true);
        if (dialogRef) dialogRef->setActive(true);
    });
    // The notice reveals the home screen and the balance once accepted (at once, on creation).
    home.setActive(false);
    coins.setActive(false);
    Object& privacy = menu::buildPrivacyNotice(w, ct, &home, &coins);
    build::button(w, "PrivacyBtn", ht, {1, 1}, {-270, -60}, {90, 90}, "ui/btn_privacy", opener(&privacy, false));

    menu::buildNoVideoNotice(w, ct);
    coins.transform().setAsLastSibling();  // the balance stays in view over every panel

    auto& nav = canvas.add<MenuNavigator>();
    for (Object* layer :
         {&home, levels.root, bosses.root, boss, shop.root, skins.root, &settings, &privacy, rateDialog})
        nav.layers.emplace_back(*layer);
}

void registerScenes() {
    registerTemplate("Player", buildPlayer);
    registerTemplate("Coin", buildCoin);
    registerScene("Splash", buildSplash);
    registerScene("MainMenu", buildMainMenu);
}

}  // namespace ff
