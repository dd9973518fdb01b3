// The simulated networks' full-screen ad in the front end: drawn over the game, it takes the pointer,
// and only its close button ends it (watched to the end only once its countdown ran out).
#include "engine/ads/SimulatedAds.h"
#include "platform/ui.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

class AdOverlayTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        open(640, 360, testArt());
        fe.setAds(&ads);
        Object& canvas = world.createObject("Canvas");
        canvas.add<Canvas>();
        Object& b = world.createObject("UnderTheAd", &canvas.transform());
        b.add<UiRect>().size = {1280, 720};
        b.add<Image>();
        b.add<Button>().onClick = [this] { ++gameClicks; };
    }
    void TearDown() override {
        fe.setAds(nullptr);
        FrontEndTest::TearDown();
    }
    void showAd(bool rewarded) {
        AdScreen::Fullscreen ad{"Mediation", rewarded ? "Rewarded" : "Interstitial", rewarded, ads.now(), 5};
        ASSERT_TRUE(ads.screen().begin(ad, [this](bool watched) { outcomes.push_back(watched); }));
    }
    void click(int x, int y) {
        pushMouse(SDL_MOUSEBUTTONDOWN, x, y);
        pushMouse(SDL_MOUSEBUTTONUP, x, y);
        ASSERT_TRUE(fe.pumpEvents(world));
    }

    SimulatedAds ads;
    int gameClicks = 0;
    std::vector<bool> outcomes;
    // The close button of a 640 x 360 screen: the panel's top-right corner, 32 pixels square.
    static constexpr int kCloseX = 552, kCloseY = 60;
};

TEST_F(AdOverlayTest, TheAdCoversTheGameAndOnlyItsCloseButtonEndsIt) {
    showAd(true);
    click(320, 180);
    EXPECT_EQ(gameClicks, 0) << "the game under the ad gets no click";
    EXPECT_TRUE(ads.screen().showing());
    fe.draw(world);
    Png frame(shot());
    ASSERT_TRUE(frame.ok());
    Rgb panel = frame.pixel(90, 250);
    EXPECT_NEAR(panel.r, 112, 8);
    EXPECT_NEAR(panel.g, 64, 8);
    EXPECT_NEAR(panel.b, 186, 8);
    click(kCloseX, kCloseY);
    EXPECT_FALSE(ads.screen().showing());
    EXPECT_EQ(outcomes, std::vector<bool>{false}) << "closed before the countdown ran out";
    click(320, 180);
    EXPECT_EQ(gameClicks, 1) << "the game has the pointer back";
}

TEST_F(AdOverlayTest, ClosingAfterTheCountdownCountsAsWatched) {
    ads.settings().autoClose = false;  // a player in a window closes it
    showAd(true);
    ads.tick(5.1);
    EXPECT_TRUE(ads.screen().showing());
    click(kCloseX, kCloseY);
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

TEST_F(AdOverlayTest, APadsBClosesTheAdAndItsOtherButtonsReachNothing) {
    ads.settings().autoClose = false;
    showAd(true);
    ads.tick(5.1);
    auto pad = [&](Uint8 button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = button;
        SDL_PushEvent(&e);
        e.type = SDL_CONTROLLERBUTTONUP;
        SDL_PushEvent(&e);
        ASSERT_TRUE(fe.pumpEvents(world));
    };
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(ads.screen().showing());
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(ads.screen().showing());
    EXPECT_EQ(outcomes, std::vector<bool>{true});
}

}  // namespace
}  // namespace ff::test
