// A new player's way in, in the game's own loop from a fresh data folder: the splash, the main menu,
// the level selection, Level1, its win panel's next button and Level2, moving through the menus with
// the keyboard alone and again with a gamepad alone. The events are SDL's, pushed into its queue, so
// they take the path a real device's take; the built-in bot plays the level in between.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "bot/AutoPlayer.h"
#include "bot/LevelOutcome.h"
#include "content/Content.h"
#include "engine/app/GameLoop.h"
#include "menus/MenuNavigator.h"
#include "platform/scene.h"

namespace fs = std::filesystem;
using namespace ff;

namespace {

constexpr long kLevelFrames = 60L * 240;  // the level's default time bound at 60 frames a second

// One device's menu controls.
struct Device {
    const char* name;
    std::function<void(SDL_Event&, bool down, const char* control)> fill;
    friend void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }
};

void keyEvent(SDL_Event& e, bool down, const char* control) {
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    const std::string c = control;
    e.key.keysym.sym = c == "up"      ? SDLK_UP
                       : c == "down"  ? SDLK_DOWN
                       : c == "left"  ? SDLK_LEFT
                       : c == "right" ? SDLK_RIGHT
                                      : SDLK_RETURN;
}

void padEvent(SDL_Event& e, bool down, const char* control) {
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = 1;
    const std::string c = control;
    e.cbutton.button = c == "up"      ? SDL_CONTROLLER_BUTTON_DPAD_UP
                       : c == "down"  ? SDL_CONTROLLER_BUTTON_DPAD_DOWN
                       : c == "left"  ? SDL_CONTROLLER_BUTTON_DPAD_LEFT
                       : c == "right" ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT
                       : c == "back"  ? SDL_CONTROLLER_BUTTON_B
                                      : SDL_CONTROLLER_BUTTON_A;
}

class PlayerPathTest : public ::testing::TestWithParam<Device> {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ff-player-path-" + std::to_string(getpid()) + "-" + GetParam().name);
        fs::remove_all(dir);
        registerContent();
        GameLoop::Options o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        o.screenshot = (dir / "end.png").string();  // an offscreen front end, which reads SDL's events
        o.beforeStep = [this](World& world, float frameSeconds) {
            if (bot) bot->apply(world, frameSeconds);
        };
        loop.emplace(std::move(o));
        std::string error;
        ASSERT_EQ(loop->start(&error), 0) << error;
    }
    void TearDown() override {
        std::string error;
        if (loop) loop->stop(std::cout, &error);
        fs::remove_all(dir);
    }
    World& world() { return loop->world(); }
    // Frames until the condition holds, at most `frames` of them.
    bool until(const std::function<bool()>& done, long frames) {
        for (long i = 0; i < frames && !done(); ++i)
            if (!loop->frame()) return false;
        return done();
    }
    // One press and release of a menu control on the device under test, a frame each.
    void press(const char* control) {
        for (bool down : {true, false}) {
            SDL_Event e{};
            GetParam().fill(e, down, control);
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            ASSERT_TRUE(loop->frame());
        }
        ASSERT_TRUE(loop->frame());  // the panel or scene the press opened is in place
    }
    std::string focus() {
        for (MenuNavigator* nav : world().findObjectsOfType<MenuNavigator>())
            if (Behaviour* f = nav->focused()) return f->object().name();
        return "<none>";
    }
    bool shown(const char* name) {
        Object* o = world().find(name);
        return o && o->activeInHierarchy();
    }

    fs::path dir;
    std::optional<GameLoop> loop;
    std::optional<AutoPlayer> bot;
};

TEST_P(PlayerPathTest, FromTheSplashThroughTheLevelSelectionToLevel1ItsWinAndLevel2) {
    ASSERT_TRUE(until([&] { return world().sceneName() == "MainMenu"; }, 60 * 20)) << world().sceneName();
    ASSERT_TRUE(until([&] { return shown("StartBtn"); }, 60 * 5));
    // A fresh install is asked for a rating first; it says no.
    ASSERT_TRUE(until([&] { return shown("RateDialog"); }, 60 * 10));
    press("back");  // the first press of a device shows the focus ring
    ASSERT_EQ(focus(), "RateLaterBtn");
    press("back");
    ASSERT_FALSE(shown("RateDialog"));
    press("left");  // the home screen's focus starts on its start button, and moves from there
    ASSERT_EQ(focus(), "BossBtn");
    press("up");
    ASSERT_EQ(focus(), "LevelsBtn");
    press("enter");
    ASSERT_TRUE(shown("LevelPanel"));
    ASSERT_EQ(focus(), "Level1Btn");
    press("enter");
    ASSERT_TRUE(until([&] { return world().sceneName() == "Level1"; }, 60 * 5)) << world().sceneName();

    bot.emplace(AutoPlayer::Options{});
    LevelOutcome outcome;
    ASSERT_TRUE(until([&] { return outcome.watch(world()); }, kLevelFrames)) << outcome.line(world(), 0);
    bot.reset();
    EXPECT_EQ(outcome.line(world(), 0).rfind("level Level1: win, ", 0), 0u) << outcome.line(world(), 0);
    ASSERT_TRUE(until([&] { return focus() == "NextBtn"; }, 60 * 3)) << "the win panel starts on next: " << focus();
    press("enter");
    EXPECT_TRUE(until([&] { return world().sceneName() == "Level2"; }, 60 * 10)) << world().sceneName();
}

INSTANTIATE_TEST_SUITE_P(Devices, PlayerPathTest,
                         ::testing::Values(Device{"Keyboard", keyEvent}, Device{"Gamepad", padEvent}),
                         [](const ::testing::TestParamInfo<Device>& info) { return std::string(info.param.name); });

}  // namespace
