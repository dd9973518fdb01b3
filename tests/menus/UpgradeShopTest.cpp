// The skill upgrade panel in the main menu's shop: buy or video, the price, the bar and the level-up.
#include <string>

#include "ads/RewardedVideoAdCaller.h"
#include "content/Build.h"
#include "content/ClipCatalogue.h"
#include "content/UpgradePanel.h"
#include "menus/SoundManager.h"
#include "progress/UpgradeSkillScript.h"
#include "tests/menus/MenuFixture.h"

namespace ff::test {
namespace {

// Checks the skill upgrade panel: which button is offered, what an upgrade costs and adds, and how
// the bar fills and turns into a level. Prices, stats and the bar value are saved in prefs, and
// the panel reads them on opening, so tests write prefs first and call openShop() after. An
// upgrade charges and raises the stats at once, but the bar moves in steps of 0.15 s, so tests
// that look at the bar or the level have to let time pass. The last test builds the panel without
// the menu, as in a level.
class UpgradeShopTest : public MenuTest {
protected:
    void openShop() {
        openMenu();
        click("ShopBtn");
        // The pointer belongs to the current world, so it has to be fetched again after each clear
        // and reload.
        up = world.find("UpgradePanel")->get<UpgradeSkillScript>();
        world.stepSeconds(0.5f);  // the opening fill
    }
    float fill() { return world.find("SkillBarFill")->get<Image>()->fillAmount; }
    bool shown(const char* name) { return world.find(name) != nullptr; }
    UpgradeSkillScript* up = nullptr;
};

TEST_F(UpgradeShopTest, BuyOrVideoByBalanceAgainstPrice) {
    struct Case {
        int coin, price;
        bool buyShown;
    };
    // Buying is offered only for more than the price: 26 coins against 25 show the buy button,
    // while exactly 25 show the video button.
    for (Case c : {Case{26, 25, true}, Case{25, 25, false}, Case{24, 25, false}, Case{0, 25, false}}) {
        SCOPED_TRACE(std::to_string(c.coin) + "/" + std::to_string(c.price));
        world.clear();
        setPrefs(makeMemoryPrefs());
        returning();
        prefs().setInt("Coin", c.coin);
        prefs().setInt("UpdCoin", c.price);
        openShop();
        EXPECT_EQ(shown("UpgradeBuyBtn"), c.buyShown);
        EXPECT_EQ(shown("UpgradeVideoBtn"), !c.buyShown);
    }
}

TEST_F(UpgradeShopTest, TheVideoButtonUpgradesFreeOnlyForAWatchedVideo) {
    returning();
    // Below the price of 25, so the panel offers the video.
    prefs().setInt("Coin", 10);
    openShop();
    ASSERT_TRUE(shown("UpgradeVideoBtn"));
    const int hp = prefs().getInt("HpObtain");
    click("UpgradeVideoBtn");
    world.stepSeconds(4);  // no ad network here: the connection check fails and nothing is shown
    EXPECT_EQ(prefs().getInt("HpObtain"), hp);
    world.find("UpgradeVideoBtn")->get<RewardedVideoAdCaller>()->VideoWatches();
    world.stepSeconds(0.5f);
    // The health gained is the step shown less 15. The step is read after the upgrade, which works
    // because an upgrade leaves hpto unchanged.
    EXPECT_EQ(prefs().getInt("HpObtain"), hp + up->hpto - 15);
    EXPECT_EQ(prefs().getInt("Coin"), 10) << "free";
}

TEST_F(UpgradeShopTest, FirstPurchaseFromAFreshInstall) {
    openShop();
    EXPECT_EQ(text("HealthRowValue"), "血量：200");
    EXPECT_EQ(text("AttackRowValue"), "攻击：25");
    EXPECT_EQ(text("HealthRowStep"), "+" + std::to_string(up->hpto));
    EXPECT_EQ(text("AttackRowStep"), "+" + std::to_string(up->Dmgto));
    EXPECT_EQ(text("UpgradePriceText"), "25");
    // Copied before the purchase, because IncCoins itself grows with each upgrade.
    const int inc = up->IncCoins, hpto = up->hpto, dmgto = up->Dmgto;
    audioRecorder().clear();
    click("UpgradeBuyBtn");
    EXPECT_EQ(prefs().getInt("Coin"), 475);
    EXPECT_EQ(prefs().getInt("UpdCoin"), 25 + inc);
    // The panel shows the step, an upgrade adds 15 (health) and 3 (attack) less.
    EXPECT_EQ(prefs().getInt("HpObtain"), 185 + hpto);
    EXPECT_EQ(prefs().getInt("AtkObtain"), 22 + dmgto);
    // Each upgrade is worth a quarter of the bar.
    EXPECT_FLOAT_EQ(prefs().getFloat("Filler"), 0.25f);
    EXPECT_EQ(text("CoinsText"), "475");
    EXPECT_EQ(text("HealthRowValue"), "血量：" + std::to_string(185 + hpto));
    EXPECT_EQ(clips(), (std::vector<std::string>{"ui_click", "lose"})) << "click, then the bar step's clip 3";
    // Past the 0.15 s step, so the drawn bar has caught up with the saved value.
    world.stepSeconds(0.2f);
    EXPECT_FLOAT_EQ(fill(), 0.25f);
    click("UpgradeBuyBtn");
    // The second upgrade costs the raised price of 25 + inc. The price then rises by inc + 50,
    // which makes 25 + 2 * inc + 50 in all.
    EXPECT_EQ(prefs().getInt("Coin"), 475 - 25 - inc);
    EXPECT_EQ(prefs().getInt("UpdCoin"), 25 + 2 * inc + 50) << "the rise grows by 50";
}

TEST_F(UpgradeShopTest, ShortOfThePriceBuyChangesNothingButAVideoUpgradesFree) {
    returning();
    prefs().setInt("Coin", 24);
    openShop();
    up->UpgradeSkills();  // what the buy button does, were it shown
    EXPECT_EQ(prefs().getInt("Coin"), 24);
    EXPECT_EQ(prefs().getInt("UpdCoin"), 25);
    EXPECT_EQ(prefs().getInt("HpObtain"), 200);
    EXPECT_FLOAT_EQ(prefs().getFloat("Filler"), 0.0f);

    prefs().setInt("Coin", 0);
    // The flag makes the next upgrade free, even with no coins, and the upgrade clears it, so one
    // video pays for one upgrade.
    up->isVideo = true;
    up->UpgradeSkills();
    EXPECT_FALSE(up->isVideo);
    EXPECT_EQ(prefs().getInt("Coin"), 0);
    EXPECT_GT(prefs().getInt("UpdCoin"), 25) << "the price still rises";
    EXPECT_GT(prefs().getInt("HpObtain"), 200);
    EXPECT_FLOAT_EQ(prefs().getFloat("Filler"), 0.25f);
}

TEST_F(UpgradeShopTest, FourthUpgradeFillsTheBarThenLevelsUpWithoutCaps) {
    returning();
    prefs().setInt("Coin", 1000000);
    // A high starting level, so that reaching 42 shows the level is not capped on the way.
    prefs().setInt("SkillLevel", 41);
    prefs().setFloat("Filler", 0.75f);
    openShop();
    EXPECT_FLOAT_EQ(fill(), 0.75f);
    audioRecorder().clear();
    up->UpgradeSkills();
    // The saved value is full at once, while the drawn bar is still on its way from 0.75.
    EXPECT_FLOAT_EQ(prefs().getFloat("Filler"), 1.0f);
    world.stepSeconds(0.1f);
    EXPECT_GT(fill(), 0.75f);
    EXPECT_EQ(prefs().getInt("SkillLevel"), 41) << "full for the step's 0.15 s first";
    // Brings the total to 0.17 s, just past the 0.15 s step. Only then does the level rise and the
    // bar drop to empty.
    world.stepSeconds(0.07f);
    EXPECT_EQ(prefs().getInt("SkillLevel"), 42);
    EXPECT_FLOAT_EQ(prefs().getFloat("Filler"), 0.0f);
    EXPECT_FLOAT_EQ(fill(), 0.0f);
    EXPECT_EQ(text("SkillLevelText"), "42");
    EXPECT_NE(active("LevelUpBanner"), nullptr);
    // The bar step plays the first clip and the level-up the second, so their order shows that the
    // bar filled first.
    EXPECT_EQ(clips(), (std::vector<std::string>{"lose", "victory"}));
    EXPECT_TRUE(world.find("UpgradeGlow")->get<ParticleSystem>()->isPlaying());
}

TEST_F(UpgradeShopTest, UpgradesDuringOneBarStepWaitForItAndKeepTheBarInRange) {
    returning();
    prefs().setInt("Coin", 100000);
    prefs().setFloat("Filler", 0.5f);
    openShop();
    // From 0.5 the presses take the bar to 0.75, then to 1.0, which levels up and empties it, and
    // then to 0.25. The steps run one after another, while the health of all three is added.
    for (int i = 0; i < 3; ++i) up->UpgradeSkills();  // three presses inside one 0.15 s step
    EXPECT_LE(prefs().getFloat("Filler"), 1.0f);
    float highest = 0;
    // Looks at the saved value on each frame, because an overshoot in the middle would be gone
    // again by the end.
    for (int f = 0; f < 60; ++f) {
        world.step();
        highest = std::max(highest, prefs().getFloat("Filler"));
    }
    EXPECT_LE(highest, 1.0f);
    EXPECT_EQ(prefs().getInt("SkillLevel"), 2);
    EXPECT_FLOAT_EQ(prefs().getFloat("Filler"), 0.25f) << "0.5 + three quarters, past one level-up";
    EXPECT_FLOAT_EQ(fill(), 0.25f);
    EXPECT_EQ(prefs().getInt("HpObtain"), 200 + 3 * (up->hpto - 15)) << "none of the three is lost";
}

TEST_F(UpgradeShopTest, AFullBarLeftByAnInterruptedLevelUpIsFinishedOnOpening) {
    returning();
    prefs().setInt("Coin", 500);
    prefs().setFloat("Filler", 1.0f);  // the app closed during the last step's 0.15 s
    openShop();
    // The level is granted and the bar emptied before anything is bought.
    EXPECT_EQ(prefs().getInt("SkillLevel"), 2);
    EXPECT_FLOAT_EQ(prefs().getFloat("Filler"), 0.0f);
    // A purchase after the repair has to start from the empty bar and end at one quarter.
    click("UpgradeBuyBtn");
    world.stepSeconds(0.3f);
    EXPECT_FLOAT_EQ(prefs().getFloat("Filler"), 0.25f) << "the bar moves on as usual";
    EXPECT_FLOAT_EQ(fill(), 0.25f);
}

TEST_F(UpgradeShopTest, InALevelThePanelPlaysNoMenuEffects) {
    returning();
    prefs().setInt("Coin", 500);
    prefs().setFloat("Filler", 0.75f);
    // A working sound manager is present, so the silence below comes from the panel and not from a
    // missing player.
    Object& sound = world.createObject("SoundManager");
    sound.add<AudioSource>();
    sound.add<SoundManager>()._clips = clipsNamed(soundManagerClipNames());
    Object& canvas = build::canvas(world, "LevelCanvas");
    Text& balance = build::text(world, "LevelCoins", &canvas.transform(), {0, 1}, {100, -40}, {160, 50}, "", 30);
    // Outside the menu the panel is handed the text that shows the balance, and it keeps that text
    // current after a purchase.
    UpgradeSkillScript& panel = buildUpgradePanel(world, &canvas.transform(), {.balance = Ref<Text>(balance)});
    world.stepSeconds(0.5f);
    EXPECT_EQ(balance.text, "500") << "the balance beside it";
    audioRecorder().clear();
    panel.UpgradeSkills();
    world.stepSeconds(0.3f);
    // The level-up itself still takes place; only its sounds and banner are left out.
    EXPECT_EQ(prefs().getInt("SkillLevel"), 2);
    EXPECT_TRUE(clips().empty());
    EXPECT_EQ(active("LevelUpBanner"), nullptr);
    EXPECT_EQ(balance.text, "475");
}

}  // namespace
}  // namespace ff::test
