#include "content/LevelInterface.h"

#include <string>

#include "ads/RewardedVideoAdCaller.h"
#include "content/Build.h"
#include "content/MenuWidgets.h"
#include "content/SkinCatalogue.h"
#include "level/CanvasSetting.h"
#include "level/FinishingDoorScript.h"
#include "level/GameUiScript.h"
#include "level/PausePanel.h"
#include "level/ReadyFightText.h"
#include "level/TutorialForUpgradePanel.h"
#include "level/WinOrLoseScript.h"
#include "menus/ChangeCharacter.h"
#include "menus/MenuNavigator.h"
#include "menus/ModalPanel.h"
#include "platform/animation.h"
#include "platform/render.h"

namespace ff {

namespace {

constexpr Color kGold{1, 0.85f, 0.25f, 1};
const std::array<Sprite, 3> kZoomPictures{Sprite{"ui/btn_zoom_0"}, Sprite{"ui/btn_zoom_1"}, Sprite{"ui/btn_zoom_2"}};

GameUiScript& uiCanvas(Object& canvas) {
    canvas.add<CanvasSetting>();
    auto& ui = canvas.add<GameUiScript>();
    ui.xValues = kZoomPictures;
    return ui;
}

// Zoom and pause during play, top right under the coin counter; restart and the menu are on the pause
// panel. The canvas stays in front of the camera like the end panels' (which open over it); an overlay
// would draw over them.
void levelButtons(World& w) {
    // Scaled by the screen's height like the character's counters above it, so the two stay apart on
    // every screen.
    Object& canvas = build::canvas(w, "LevelButtonsCanvas", 8);
    canvas.get<Canvas>()->renderMode = CanvasMode::CameraSpace;
    canvas.get<Canvas>()->matchWidthOrHeight = 1;
    Transform* ct = &canvas.transform();
    auto& ui = canvas.add<GameUiScript>();
    ui.xValues = kZoomPictures;
    Object& zoom = build::button(w, "ZoomBtn", ct, {1, 1}, {-170, -130}, {80, 80}, "ui/btn_zoom_0",
                                 build::callNamed(ui, "zoomCamera"));
    ui.X = Ref<Image>(zoom.get<Image>());

    // The pause panel, over the controls and the character's pop-ups, under the end panels.
    // An overlay, so that it covers the opening banner too; scaled by the screen's height like the
    // controls, so its frame fits a 4:3 screen.
    Object& pauseCanvas = build::canvas(w, "PauseCanvas", 28);
    pauseCanvas.get<Canvas>()->matchWidthOrHeight = 1;
    auto& pauseUi = pauseCanvas.add<GameUiScript>();
    pauseUi.CountX = 3;  // no zoom button here
    Object& root = menu::dimmedRoot(w, "PausePanel", &pauseCanvas.transform());
    auto& pause = root.add<PausePanel>();
    Object& frame = build::panel(w, "PauseFrame", &root.transform(), {0.5f, 0.5f}, {0, 0}, {560, 520}, "ui/panel");
    Transform* ft = &frame.transform();
    constexpr float kBand = 520 * 112.0f / 640.0f;  // the frame's title band
    build::text(w, "PauseTitle", ft, {0.5f, 1}, {0, -kBand * 0.5f}, {400, kBand * 0.8f}, "暂停", kBand * 0.55f,
                menu::kWhite);
    Object& resume = menu::captionButton(w, "ResumeBtn", ft, {0.5f, 0.5f}, {0, 40}, {340, 96}, "green", "继续", 44,
                                         build::callNamed(pause, "Resume"));
    menu::captionButton(w, "RestartBtn", ft, {0.5f, 0.5f}, {0, -70}, {340, 96}, "yellow", "重新开始", 44,
                        build::callNamed(pauseUi, "restart"));
    menu::captionButton(w, "HomeBtn", ft, {0.5f, 0.5f}, {0, -180}, {340, 96}, "blue", "主菜单", 44,
                        build::callNamed(pauseUi, "Mainmenugameplay"));
    auto* modal = root.get<ModalPanel>();
    modal->back = Ref<Button>(resume.get<Button>());
    modal->first = Ref<Behaviour>(resume.get<Button>());
    root.setActive(false);
    build::button(w, "PauseBtn", ct, {1, 1}, {-70, -130}, {80, 80}, "ui/btn_pause", build::callNamed(pause, "Pause"));

    // Keys and pads on every panel of the level; with none open they play.
    build::object(w, "LevelNavigator").add<MenuNavigator>();
}

struct PanelParts {
    Object* panel;
    WinOrLoseScript* script;
};

// One end panel: its title, the reward, the kills, the balance, the double-coins offer and the buttons.
PanelParts endPanel(World& w, Transform* parent, const char* name, const char* title, GameUiScript& ui) {
    Object& dim = menu::dimmedRoot(w, name, parent);
    Transform* dt = &dim.transform();
    Object& box = build::panel(w, "Box", dt, {0.5f, 0.5f}, {0, 0}, {720, 560}, "ui/panel");
    Transform* bt = &box.transform();
    auto& panel = dim.add<WinOrLoseScript>();
    build::text(w, "Title", bt, {0.5f, 1}, {0, -64}, {640, 80}, title, 58, kGold);

    // The fighter in the skin it wears: cheering beside the win panel's box, fallen in the empty corner
    // of the lose panel's, which has no next-level button.
    const bool lose = std::string(name) == "LosePanel";
    Object& figure = lose ? build::panel(w, "Figure", bt, {1, 0}, {-20, 205}, {150, 250})
                          : build::panel(w, "Figure", bt, {0, 0.5f}, {-110, -40}, {180, 300});
    figure.get<UiRect>()->pivot = {0.5f, 0.5f};
    auto& rig = figure.add<RigRenderer>();
    rig.rig = "fighter";
    auto& skin = figure.add<ChangeCharacter>();
    skin.playerBody = Ref<RigRenderer>(rig);
    skin._playerSkins = &fighterSkinCatalogue();
    auto& anim = figure.add<Animator>();
    anim.controllerName = "panel_figure";
    panel.playerAnima = Ref<Animator>(anim);

    // Rows from the top: the balance in the title band's right end, the reward on its burst, the kills,
    // the double-coins offer, then the buttons.
    Object& burst = build::panel(w, "CoinsAnima", bt, {0.5f, 0.5f}, {-110, 95}, {200, 140}, "ui/burst");
    burst.setActive(false);
    panel.coinsAnima = Ref<Object>(burst);
    Object& texts = build::object(w, "Texts", bt);
    texts.add<UiRect>().size = {720, 560};
    texts.setActive(false);
    panel.texts = Ref<Object>(texts);
    Transform* tt = &texts.transform();
    build::panel(w, "RewardIcon", tt, {0.5f, 0.5f}, {-110, 95}, {80, 80}, "ui/coin_icon");
    panel.coinText = Ref<Text>(build::text(w, "CoinText", tt, {0.5f, 0.5f}, {60, 95}, {220, 70}, "+0", 56));
    build::panel(w, "KillsIcon", tt, {0.5f, 0.5f}, {-110, 0}, {60, 60}, "ui/icon_skull");
    panel.enemiesCountText = Ref<Text>(build::text(w, "KillsText", tt, {0.5f, 0.5f}, {60, 0}, {220, 60}, "0/0", 44));
    Object& balance = build::panel(w, "Balance", tt, {1, 1}, {-125, -49}, {190, 52}, "ui/counter_bg");
    build::panel(w, "BalanceIcon", &balance.transform(), {0, 0.5f}, {0, 0}, {52, 52}, "ui/coin_icon");
    panel.mainCoinBarText =
        Ref<Text>(build::text(w, "BalanceText", &balance.transform(), {0.5f, 0.5f}, {16, 0}, {150, 50}, "0", 30));

    // Double the reward with a video.
    auto& offer = box.add<RewardedVideoAdCaller>();
    offer.isDouble = true;
    Object& twice = build::button(w, "DoubleBtn", bt, {0.5f, 0}, {0, 200}, {300, 80}, "ui/btn_yellow",
                                  build::callNamed(offer, "WatchRewardedVideo"));
    build::panel(w, "DoubleIcon", &twice.transform(), {0, 0.5f}, {45, 0}, {56, 56}, "ui/icon_video");
    panel.rewardedText =
        Ref<Text>(build::text(w, "DoubleText", &twice.transform(), {0.5f, 0.5f}, {25, 0}, {200, 60}, "+0", 36));
    offer.btn = Ref<Object>(twice);
    offer.cointext = panel.coinText;
    offer.mainCointext = panel.mainCoinBarText;
    offer.coinAnima = panel.coinsAnima;

    Object& home = build::button(w, "HomeBtn", bt, {0.5f, 0}, {-250, 80}, {100, 100}, "ui/btn_home",
                                 build::callNamed(ui, "MainMenu"));
    dim.get<ModalPanel>()->back = Ref<Button>(home.get<Button>());  // Esc leaves for the menu
    Object& restart = build::button(w, "RestartBtn", bt, {0.5f, 0}, {-130, 80}, {100, 100}, "ui/btn_restart",
                                    build::callNamed(ui, "restart"));
    dim.get<ModalPanel>()->first = Ref<Behaviour>(restart.get<Button>());  // the win panel starts on next
    dim.setActive(false);
    return {&dim, &panel};
}

void endPanels(MapBuild& b) {
    World& w = b.w;
    Object& canvas = build::canvas(w, "WinLoseCanvas", 30);
    Transform* ct = &canvas.transform();
    GameUiScript& ui = uiCanvas(canvas);
    ui.CountX = 3;  // this canvas's zoom never changes
    Object& victory =
        build::text(w, "VictoryText", ct, {0.5f, 0.7f}, {0, 0}, {900, 160}, "胜利！", 110, kGold).object();
    victory.setActive(false);

    PanelParts win = endPanel(w, ct, "WinPanel", "过关啦！", ui);
    Transform* box = win.panel->transform().find("Box");
    Object& next = build::button(w, "NextBtn", box, {0.5f, 0}, {110, 80}, {260, 96}, "ui/btn_green",
                                 build::callNamed(ui, "NextLevel"));
    win.panel->get<ModalPanel>()->first = Ref<Behaviour>(next.get<Button>());
    win.script->nextBtnText =
        Ref<Text>(build::text(w, "NextText", &next.transform(), {0.5f, 0.5f}, {0, 0}, {240, 80}, "关卡 1", 40));
    // The first win of an installation points to the upgrades in the menu.
    Object& hint = build::panel(w, "UpgradeHint", box, {0.5f, 0}, {-70, -10}, {360, 60});
    // Under the menu button, the arrow pointing up at it.
    build::panel(w, "HintArrow", &hint.transform(), {0, 0.5f}, {0, 0}, {60, 60}, "ui/hint_arrow")
        .transform()
        .setLocalEulerAngles({0, 0, 180});
    build::text(w, "HintText", &hint.transform(), {0.5f, 0.5f}, {30, 0}, {320, 50}, "去主菜单升级你的斗士！", 24);
    hint.add<TutorialForUpgradePanel>();

    PanelParts lose = endPanel(w, ct, "LosePanel", "失败了", ui);
    (void)lose;
    if (FinishingDoorScript* door = b.door.get()) {
        door->VictoryText = Ref<Object>(victory);
        door->winPanel = Ref<Object>(*win.panel);
        door->losePanel = Ref<Object>(*lose.panel);
    }
}

// The opening: the level's number (or the boss) on a banner, then "开打！" (fight!).
void openingBanner(MapBuild& b) {
    World& w = b.w;
    Object& canvas = build::canvas(w, "BannerCanvas", 25);
    Object& banner = build::object(w, "ReadyFight", &canvas.transform());
    banner.add<UiRect>().size = {1280, 720};
    Object& title =
        build::panel(w, "LevelPicture", &banner.transform(), {0.5f, 0.62f}, {0, 0}, {920, 200}, "ui/banner");
    // The picture carries the level's number (right of the middle); the word is drawn with the font.
    if (b.isBoss)
        build::text(w, "LevelCaption", &title.transform(), {0.5f, 0.5f}, {0, 15}, {700, 120}, "首领关", 96, kGold);
    else
        build::text(w, "LevelCaption", &title.transform(), {0.5f, 0.5f}, {-140, 15}, {300, 120}, "关卡", 96, kGold);
    title.setActive(false);
    Object& fight = build::panel(w, "FightPicture", &banner.transform(), {0.5f, 0.6f}, {0, 0}, {700, 280}, "ui/fight");
    build::text(w, "FightCaption", &fight.transform(), {0.5f, 0.5f}, {0, 0}, {600, 180}, "开打！", 130, kGold);
    fight.setActive(false);
    auto& ready = banner.add<ReadyFightText>();
    ready.text1 = Ref<Object>(title);
    ready.text2 = Ref<Object>(fight);
    ready.levelText.resize(28);
    for (int n = 1; n <= 27; ++n)
        ready.levelText[static_cast<size_t>(n)] = Sprite{"ui/level_title_" + std::to_string(n)};
    ready.bossText = Sprite{"ui/level_title_boss"};
    ready.isbossLevel = b.isBoss;
    if (b.bossBar) {
        ready.bosshealthbar = b.bossBar;
        b.bossBar->setActive(false);
    }
    if (Camera* cam = Camera::main())
        ready.spark = Ref<ParticleSystem>(build::particles(w, "BannerSpark", &cam->transform(), {0, 3, 10}, "fx/spark",
                                                           {1, 0.9f, 0.4f, 1}, 40, 6, 0.6f));
}

}  // namespace

void buildLevelInterface(MapBuild& b) {
    levelButtons(b.w);
    endPanels(b);
    openingBanner(b);
}

}  // namespace ff
