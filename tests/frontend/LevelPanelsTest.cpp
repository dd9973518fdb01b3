// A level's panels with the keyboard: Esc pauses and the clock stands still under the pause panel, the
// panel's first button has the focus, Enter presses it, and the controls under a panel do not answer;
// on the revive offer Esc declines.
#include "content/Content.h"
#include "level/LevelManager.h"
#include "menus/MenuNavigator.h"
#include "platform/prefs.h"
#include "platform/testing/AudioRecorder.h"
#include "platform/testing/FakeDevice.h"
#include "platform/ui.h"
#include "player/HitStop.h"
#include "player/PlayerHealth.h"
#include "progress/SaveKeys.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

class LevelPanelsTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        setPrefs(makeMemoryPrefs());
        runFirstRunInitialisation(prefs());
        setAudio(&audioRecorder());
        setDevice(&fakeDevice());
        registerContent();
        open(640, 360);
        world.loadScene("Level1");
        seconds(1.5f);  // past the opening banner
        nav = world.find("LevelNavigator")->get<MenuNavigator>();
    }
    void TearDown() override {
        FrontEndTest::TearDown();
        setPrefs(makeMemoryPrefs());
        setAudio(nullptr);
        setDevice(nullptr);
    }
    void seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) step();
    }
    void step() {
        ASSERT_TRUE(fe.pumpEvents(world));
        world.step();
        input::endFrame();
    }
    // A key goes down in one frame and up in the next, as a player's tap does.
    void key(SDL_Keycode k) {
        pushKey(SDL_KEYDOWN, k);
        step();
        pushKey(SDL_KEYUP, k);
        step();
        step();  // the navigator takes a panel that opened on its next frame
    }
    std::string focus() {
        Behaviour* f = nav->focused();
        return f ? f->object().name() : "<none>";
    }
    bool isOpen(const char* panel) { return world.find(panel) != nullptr; }
    Object& player() { return *LevelManager::instance->playerClone; }
    MenuNavigator* nav = nullptr;
};

TEST_F(LevelPanelsTest, EscPausesTheClockUntilResume) {
    key(SDLK_ESCAPE);
    ASSERT_TRUE(isOpen("PausePanel"));
    EXPECT_EQ(focus(), "ResumeBtn");
    EXPECT_EQ(world.timeScale(), 0.0f);

    // Nothing moves under the panel: not the clock, not the fighter, whatever is pressed.
    const double t = world.time();
    const Vec3 at = player().transform().position();
    pushKey(SDL_KEYDOWN, SDLK_RIGHT);
    pushKey(SDL_KEYDOWN, SDLK_SPACE);
    seconds(1);
    pushKey(SDL_KEYUP, SDLK_SPACE);
    pushKey(SDL_KEYUP, SDLK_RIGHT);
    step();
    EXPECT_FALSE(fe.input().tap("PunchBtn")) << "the controls under the panel do not answer a pointer";
    EXPECT_FALSE(fe.input().tap("PauseBtn"));
    seconds(0.5f);
    EXPECT_EQ(world.time(), t);
    EXPECT_EQ(player().transform().position().x, at.x);
    EXPECT_EQ(player().transform().position().y, at.y);
    EXPECT_EQ(focus(), "ResumeBtn") << "the right arrow found no button to its right";

    key(SDLK_ESCAPE);  // Esc presses the back button: resume
    EXPECT_FALSE(isOpen("PausePanel"));
    EXPECT_EQ(world.timeScale(), 1.0f);
    seconds(0.5f);
    EXPECT_GT(world.time(), t + 0.4);

    // The pause button, then Enter on the focused resume button.
    ASSERT_TRUE(fe.input().tap("PauseBtn"));
    step();
    step();
    ASSERT_TRUE(isOpen("PausePanel"));
    key(SDLK_RETURN);
    EXPECT_FALSE(isOpen("PausePanel"));
    EXPECT_EQ(world.timeScale(), 1.0f);
}

TEST_F(LevelPanelsTest, AHitStopEndingUnderThePauseLeavesTheClockStopped) {
    HitStop::request(world, 0.066f);  // a blow landed
    step();
    ASSERT_TRUE(fe.input().tap("PauseBtn"));
    step();
    const double t = world.time();
    seconds(0.5f);  // the hit-stop runs out meanwhile
    EXPECT_EQ(world.timeScale(), 0.0f);
    EXPECT_EQ(world.time(), t);
    key(SDLK_ESCAPE);
    EXPECT_EQ(world.timeScale(), 1.0f) << "resumed at the normal rate, not the hit-stop's";
}

TEST_F(LevelPanelsTest, RestartFromThePauseReloadsTheLevelWithTheClockRunning) {
    key(SDLK_ESCAPE);
    key(SDLK_DOWN);
    EXPECT_EQ(focus(), "RestartBtn");
    key(SDLK_RETURN);
    EXPECT_EQ(world.sceneName(), "Level1");
    EXPECT_FALSE(isOpen("PausePanel"));
    EXPECT_EQ(world.timeScale(), 1.0f);
    const double t = world.time();
    seconds(0.5f);
    EXPECT_GT(world.time(), t + 0.4);
}

TEST_F(LevelPanelsTest, EscOnTheReviveOfferDeclinesIt) {
    auto* health = player().get<PlayerHealth>();
    health->takeDamage(100000);
    seconds(0.2f);
    ASSERT_TRUE(isOpen("RevivePanel"));
    EXPECT_EQ(focus(), "ReviveBtn");
    ASSERT_NE(world.find("NavFocus"), nullptr) << "the focus is drawn";
    EXPECT_FALSE(fe.input().tap("PauseBtn")) << "no pause over the offer";
    key(SDLK_ESCAPE);
    EXPECT_FALSE(isOpen("RevivePanel"));
    EXPECT_FALSE(isOpen("PausePanel")) << "Esc closed the top panel only";
    EXPECT_TRUE(health->ischeckRevive) << "declined, as with its cross";
}

}  // namespace
}  // namespace ff::test
