// The level's interface: canvases matched to the screen's shape, the three-step zoom, the opening
// banner's picture, and the one-time upgrade hint.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "level/CanvasSetting.h"
#include "level/GameUiScript.h"
#include "level/ReadyFightText.h"
#include "level/TutorialForUpgradePanel.h"
#include "platform/device.h"
#include "player/CameraController.h"

using namespace ff;
using namespace ff::test;

namespace {

using InterfaceTest = LevelFixture;

// Checks interface parts by setting the screen size, pressing zoom or letting time pass, then
// reading the component's public state. The canvas and hint tests build small worlds of their own,
// while the zoom and banner tests load the fixture map. The fake device and the saved values are
// shared between those small worlds.
TEST_F(InterfaceTest, WideScreensMatchTheCanvasHeightAndOthersItsWidth) {
    struct Case {
        int width, height;
        double ratio;
        float match;
    };
    const Case cases[] = {
        {2340, 1080, 2.17, 1}, {1920, 1080, 1.78, 0}, {379, 200, 1.90, 1},  // 1.895: the half goes to the even 1.90
        {377, 200, 1.88, 0},                                                // 1.885: the half goes to the even 1.88
        {1900, 1000, 1.90, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_DOUBLE_EQ(CanvasSetting::roundedAspect(c.width, c.height), c.ratio);
        // The size is set before the canvas component is added and takes its first step, so the
        // canvas starts on this case's screen.
        fakeDevice().width = c.width;
        fakeDevice().height = c.height;
        World local;
        Object& canvas = local.createObject("ControllerCanvas");
        auto& can = canvas.add<Canvas>();
        canvas.add<CanvasSetting>();
        local.step(kFrame);
        EXPECT_EQ(can.matchWidthOrHeight, c.match);
        EXPECT_EQ(can.renderMode, CanvasMode::CameraSpace);
        local.stepSeconds(0.85f, kFrame);
        EXPECT_EQ(can.renderMode, CanvasMode::ScreenOverlay);  // the controls' canvas goes back to an overlay
    }
    // The fixture's setup does not restore the fake device's size, so the last case would
    // otherwise carry over into later tests.
    fakeDevice() = FakeDevice{};
}

TEST_F(InterfaceTest, ThreeZoomPressesReturnToTheFirstZoomWithThePictureFollowing) {
    load(FixtureMap{}, "Level1");
    GameUiScript& ui = *w.find("LevelButtonsCanvas")->get<GameUiScript>();
    Camera& cam = *CameraController::instance->cam;
    // Sizes in press order: CountX goes 1, 2, 0, so the third press, back at index 0, gives 9.5.
    const float sizes[] = {10.5f, 11.5f, 9.5f};
    for (int press = 0; press < 3; ++press) {
        ui.zoomCamera();
        EXPECT_EQ(ui.CountX, (press + 1) % 3);
        EXPECT_EQ(GameUiScript::CountXvalue, ui.CountX);
        EXPECT_EQ(ui.X->sprite, ui.xValues[static_cast<size_t>(ui.CountX)]);
        EXPECT_EQ(cam.orthographicSize, sizes[press]);
    }
}

TEST_F(InterfaceTest, TheBannerShowsTheLevelsOwnPictureThenFightAndSwitchesItselfOff) {
    load(FixtureMap{}, "Level9");
    ReadyFightText& banner = *w.findObjectOfType<ReadyFightText>();
    ASSERT_EQ(banner.levelText.size(), 28u);  // an entry for every level number up to 27
    EXPECT_TRUE(banner.text1->activeSelf());
    EXPECT_EQ(banner.text1->get<Image>()->sprite, banner.levelText[9]);
    EXPECT_EQ(banner.levelText[9].name, "ui/level_title_9");
    // The waits add up from the first frame: the picture is gone by 0.5 s, the second text is on
    // at 0.8 s, and the whole banner is off at 1.5 s.
    seconds(0.5f);
    EXPECT_FALSE(banner.text1->activeSelf());
    seconds(0.3f);
    EXPECT_TRUE(banner.text2->activeSelf());
    seconds(0.7f);
    EXPECT_FALSE(banner.object().activeSelf());
}

TEST_F(InterfaceTest, TheUpgradeHintIsSeenOnlyTheFirstTime) {
    // Both rounds use the same saved values, so their order matters: the first finds no mark,
    // shows the hint and saves 1; the second reads that 1 in a fresh world and the hint goes off.
    for (bool firstTime : {true, false}) {
        World local;
        Object& hint = local.createObject("UpgradeHint");
        hint.add<TutorialForUpgradePanel>();
        local.step(kFrame);
        EXPECT_EQ(hint.activeSelf(), firstTime);
        EXPECT_EQ(prefs().getInt(keys::UpTutorial), 1);
    }
}

}  // namespace
