/*
 * Assembles the upgrade panel from widgets and hands each one that changes to a single
 * UpgradeSkillScript, which lives on the panel object. Both buttons lead back to that script: the
 * buy button calls it directly, the video button goes through a RewardedVideoAdCaller that holds a
 * reference to it. The texts set here are starting values, and the banner starts hidden. The
 * caller's balance text is the one widget not created here; it is only linked in and given a
 * GameCoinText.
 */
#include "content/UpgradePanel.h"

#include "ads/RewardedVideoAdCaller.h"
#include "content/Build.h"
#include "content/MenuWidgets.h"
#include "menus/SoundManager.h"
#include "menus/ToastMessage.h"
#include "menus/iTweenScaleHelper.h"
#include "progress/GameCoinText.h"

namespace ff {

namespace {
constexpr Color kGreen{0.13f, 0.62f, 0.30f, 1};

// A stat row: its icon, the saved value and the step an upgrade shows.
void statRow(World& w, Transform* panel, const char* name, const char* icon, float y, Text*& value, Text*& step) {
    // The icon and value are anchored to the row's left edge and the step to its right edge. The
    // two texts start empty and go back through the reference parameters, for the caller to pass
    // to the script.
    Object& row = build::panel(w, name, panel, {0.5f, 0.5f}, {-150, y}, {480, 80});
    build::panel(w, std::string(name) + "Icon", &row.transform(), {0, 0.5f}, {40, 0}, {76, 76}, icon);
    value = &build::text(w, std::string(name) + "Value", &row.transform(), {0, 0.5f}, {200, 0}, {230, 64}, "", 38,
                         menu::kInk);
    value->align = Text::Align::Left;
    step =
        &build::text(w, std::string(name) + "Step", &row.transform(), {1, 0.5f}, {-60, 0}, {110, 64}, "", 40, kGreen);
}
}  // namespace

UpgradeSkillScript& buildUpgradePanel(World& w, Transform* parent, const UpgradePanelOptions& options) {
    Object& panel = build::panel(w, "UpgradePanel", parent, {0.5f, 0.5f}, {0, 0}, {840, 400});
    Transform* p = &panel.transform();
    // Added before the widgets, because the buttons and the video offer below need a reference to
    // it.
    auto& up = panel.add<UpgradeSkillScript>();
    up.ischeckMenu = options.ischeckMenu;
    up.MainCoinsText = options.balance;

    // Skill level badge on the right.
    Object& badge = build::panel(w, "SkillBadge", p, {1, 1}, {-120, -110}, {150, 150}, "ui/star");
    build::text(w, "SkillCaption", &badge.transform(), {0.5f, 1}, {0, 18}, {220, 34}, "技能等级", 26, menu::kInk);
    Text& level =
        build::text(w, "SkillLevelText", &badge.transform(), {0.5f, 0.5f}, {0, -4}, {80, 50}, "1", 40, menu::kInk);
    auto& pop = level.object().add<iTweenScaleHelper>();  // the level-up's 1.5 shrinks back
    pop.EndPoint = {1, 1, 1};
    pop.time = 0.35f;
    pop.EaseType = EaseType::easeOutBack;
    up._skillsLevelText = Ref<Text>(level);

    Text *hp = nullptr, *hpStep = nullptr, *atk = nullptr, *atkStep = nullptr;
    // The rows are 80 high and their positions 85 apart (130 and 45), which leaves a gap of 5.
    statRow(w, p, "HealthRow", "ui/icon_health", 130, hp, hpStep);
    statRow(w, p, "AttackRow", "ui/icon_attack", 45, atk, atkStep);
    up._hpobtaintext = Ref<Text>(*hp);
    up._hptotext = Ref<Text>(*hpStep);
    up._atkobtaintext = Ref<Text>(*atk);
    up._atktotext = Ref<Text>(*atkStep);

    Object& bar = build::panel(w, "SkillBar", p, {0.5f, 0.5f}, {-40, -40}, {560, 60}, "ui/skill_bar_frame");
    Object& fill =
        build::panel(w, "SkillBarFill", &bar.transform(), {0.5f, 0.5f}, {0, 0}, {528, 26}, "ui/skill_bar_fill");
    // The fill is 528 by 26 inside a 560 by 60 frame, a margin of 16 at the sides and 17 above and
    // below. It starts empty, and the script moves it through _fillBar.
    fill.get<Image>()->fillAmount = 0;
    up._fillBar = Ref<Image>(*fill.get<Image>());

    // The click handler captures a Ref and tests it before use, instead of holding a bare
    // reference to the script.
    Ref<UpgradeSkillScript> self(up);
    Object& buy = build::button(w, "UpgradeBuyBtn", p, {0.5f, 0}, {0, 55}, {330, 110}, "ui/btn_green", [self] {
        // The click sounds before the upgrade is tried, so it is heard whatever UpgradeSkills then
        // does.
        SoundManager::play(2);
        if (self) self->UpgradeSkills();
    });
    build::panel(w, "UpgradeBuyCoin", &buy.transform(), {0, 0.5f}, {70, 6}, {60, 60}, "ui/coin_icon");
    Text& price =
        build::text(w, "UpgradePriceText", &buy.transform(), {0.5f, 0.5f}, {30, 6}, {190, 70}, "25", 44, menu::kWhite);
    up._coinsupgradetext = Ref<Text>(price);
    up.buyBtn = Ref<Object>(buy);

    // Same anchor, position and size as the buy button, so the two cover each other when both are
    // active; the script receives both objects. The click action is left empty because it needs
    // the offer component, which can only be added once the button exists.
    Object& video = build::button(w, "UpgradeVideoBtn", p, {0.5f, 0}, {0, 55}, {330, 110}, "ui/btn_red", {});
    auto& offer = video.add<RewardedVideoAdCaller>();  // the free-upgrade offer; the button's click sound is its own
    offer.isGetUpgrade = true;
    offer._updateText = Ref<UpgradeSkillScript>(up);
    video.get<Button>()->onClick = [o = Ref<RewardedVideoAdCaller>(offer)] {
        if (o) o->WatchRewardedVideo();
    };
    build::panel(w, "UpgradeVideoIcon", &video.transform(), {0, 0.5f}, {70, 6}, {64, 64}, "ui/icon_video");
    build::text(w, "UpgradeVideoText", &video.transform(), {0.5f, 0.5f}, {30, 6}, {190, 70}, "免费", 44, menu::kWhite);
    up.videoBtn = Ref<Object>(video);

    Object& banner = build::panel(w, "LevelUpBanner", p, {0.5f, 0.5f}, {0, 40}, {560, 122}, "ui/banner");
    build::text(w, "LevelUpText", &banner.transform(), {0.5f, 0.5f}, {0, 6}, {400, 70}, "升级成功！", 52, menu::kWhite);
    auto& grow = banner.add<iTweenScaleHelper>();
    // ScaleFrom makes EndPoint the starting size: the banner grows from 0.2 of its width and
    // height in 0.3 s, well within the 1.2 s set on its ToastMessage.
    grow.toTransform = iTweenScaleHelper::Direction::ScaleFrom;
    grow.EndPoint = {0.2f, 0.2f, 1};
    grow.time = 0.3f;
    grow.EaseType = EaseType::easeOutBack;
    banner.add<ToastMessage>().seconds = 1.2f;
    // Hidden only after its components are set up; the script gets the object through _levelUptext
    // to show it.
    banner.setActive(false);
    up._levelUptext = Ref<Object>(banner);

    // The effects play in the world behind the interface, where the level's camera looks.
    up.dust = Ref<ParticleSystem>(
        build::particles(w, "UpgradeDust", nullptr, {0, 0, 0}, "", {1, 0.9f, 0.5f, 1}, 14, 3.0f, 0.5f));
    up.dustglow = Ref<ParticleSystem>(
        build::particles(w, "UpgradeGlow", nullptr, {0, 0, 0}, "", {1, 0.85f, 0.2f, 1}, 30, 5.0f, 0.8f));

    // A caller may leave the balance empty, and then no GameCoinText is added. The component goes
    // on the caller's own text object, so building two panels on one balance text would add two.
    if (Text* balance = options.balance.get()) {
        auto& coins = balance->object().add<GameCoinText>();
        coins._mainCointext = options.balance;
        coins._updateText = Ref<UpgradeSkillScript>(up);
    }
    return up;
}

}  // namespace ff
