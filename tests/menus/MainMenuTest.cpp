// The splash gate and the main menu in the real scenes: first run, caption, start button, banner guard.
#include <gtest/gtest.h>

#include "ads/BigBanner.h"
#include "content/Content.h"
#include "menus/MainMenuManager.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/testing/FakeDevice.h"
#include "platform/ui.h"

using namespace ff;

namespace {

// Loads the real splash and menu scenes against an in-memory preference store and a fake device,
// steps them by hand and checks where the player ends up. Memory size decides whether the splash
// lets the game through, saved values decide the captions and the level to start, and a static
// flag decides whether the menu keeps hiding the big banner. Store, device and flag are global, so
// they are set before a scene loads and the first two are put back afterwards.
class MainMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        setPrefs(makeMemoryPrefs());
        registerContent();
        // Well above the 1049 MB gate, so tests that do not care about memory get past the splash.
        fakeDevice().memoryMB = 4096;
        fakeDevice().quitAsked = false;
        setDevice(&fakeDevice());
        // The flag is static and outlives a World, so a test that changed it would otherwise
        // affect the next one.
        MainMenuManager::NeedToHideBigBanner = true;
    }
    void TearDown() override {
        setPrefs(nullptr);
        fakeDevice() = FakeDevice{};
        setDevice(nullptr);
    }
    World world;
};

// 1048 and 1049 sit on either side of the limit, which fixes the comparison as "at least 1049".
TEST_F(MainMenuTest, SplashGateAt1049MBAndATapQuitsBelowIt) {
    struct Case {
        int mb;
        const char* scene;
    };
    for (Case c : {Case{1048, "Splash"}, Case{1049, "MainMenu"}, Case{512, "Splash"}}) {
        World w;
        // Without a new store, the First value written by the 1049 case would still be there for
        // the 512 case.
        setPrefs(makeMemoryPrefs());
        fakeDevice().memoryMB = c.mb;
        fakeDevice().quitAsked = false;
        w.loadScene("Splash");
        w.stepSeconds(0.5f);
        EXPECT_EQ(w.sceneName(), c.scene) << c.mb;
        EXPECT_EQ(prefs().getInt("First"), c.mb >= 1049 ? 1 : 0) << "no first-run initialisation behind the gate";
        // The press must be set before the step that should see it, and endFrame ends it so that
        // it does not reach the next case.
        input::setPointerDown();
        w.step();
        input::endFrame();
        // The same tap in the main menu must not quit, so the 1049 case expects false.
        EXPECT_EQ(fakeDevice().quitRequested(), c.mb < 1049) << c.mb;
    }
}

TEST_F(MainMenuTest, FirstRunShowsBalanceAndCaptionAndASecondVisitChangesNothing) {
    world.loadScene("MainMenu");
    world.step();
    auto* menu = MainMenuManager::instace.get();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->CoinsText->text, "500");
    EXPECT_EQ(menu->startBtnText->text, "关卡 1");
    EXPECT_EQ(prefs().getInt("FirstMainMenu"), 1);

    // Differs from the starting 500, so a first-run block that ran again would be visible as a
    // reset balance.
    prefs().setInt("Coin", 120);  // spent since
    prefs().setInt("LevelComp", 12);
    world.loadScene("MainMenu");
    world.step();
    // Loading the scene again builds a new menu, so the old pointer must not be used after it.
    menu = MainMenuManager::instace.get();
    EXPECT_EQ(prefs().getInt("Coin"), 120) << "first-run block runs once";
    EXPECT_EQ(menu->CoinsText->text, "120");
    EXPECT_EQ(menu->startBtnText->text, "关卡 12");
}

// With an empty store the first run leaves level 1 as the saved level, which is what the button
// loads.
TEST_F(MainMenuTest, StartButtonLoadsTheSavedLevel) {
    world.loadScene("MainMenu");
    world.step();
    Button* start = findButton(world, "StartBtn");
    ASSERT_NE(start, nullptr);
    start->click();
    world.step();
    EXPECT_EQ(world.sceneName(), "Level1");
}

// With no panel the guard hides the banner at 0, 2, 4 and 6 s, four times. A panel asking at 3 s
// comes after the hides at 0 and 2, so the count stays at 2 and the banner remains visible. With
// AdsStop set there are no hides.
TEST_F(MainMenuTest, BigBannerGuardHidesAtZeroTwoFourSixUnlessAPanelWantsIt) {
    struct Case {
        const char* name;
        int adsStop;
        float showAt;  // seconds after the first frame that a panel calls checkbigbanner (< 0: never)
        int hides;
        bool visibleAtEnd;
    };
    const Case cases[] = {
        {"no panel", 0, -1, 4, false},
        {"panel at 3 s", 0, 3, 2, true},
        {"low-memory device", 1, -1, 0, false},
    };
    for (const Case& c : cases) {
        World w;
        setPrefs(makeMemoryPrefs());
        prefs().setInt("AdsStop", c.adsStop);
        MainMenuManager::NeedToHideBigBanner = true;
        w.loadScene("MainMenu");
        auto* banner = BigBanner::instance.get();
        ASSERT_NE(banner, nullptr);
        float t = 0;
        bool shown = false;
        std::vector<double> hideTimes;
        int lastHides = 0;
        while (t < 8.0f) {
            // The shown flag makes the request happen once, on the first frame at or after showAt;
            // a negative showAt turns it off.
            if (!shown && c.showAt >= 0 && t >= c.showAt) {
                MainMenuManager::instace->checkbigbanner();
                shown = true;
            }
            w.step();
            t += 1.0f / 60;
            // The banner keeps just a count, so the time of a hide is taken in the frame where the
            // count changes.
            if (banner->hideRequests != lastHides) {
                hideTimes.push_back(w.time());
                lastHides = banner->hideRequests;
            }
        }
        EXPECT_EQ(banner->hideRequests, c.hides) << c.name;
        EXPECT_EQ(banner->visible, c.visibleAtEnd) << c.name;
        // Times are compared with the first hide rather than with zero, so the start-up frame does
        // not matter. The 0.05 s allowance is three frames at 60 per second.
        for (size_t i = 0; i < hideTimes.size(); ++i)
            EXPECT_NEAR(hideTimes[i], hideTimes[0] + 2.0 * static_cast<double>(i), 0.05) << c.name;
    }
}

}  // namespace
