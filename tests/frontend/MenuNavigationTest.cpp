// The main menu without a pointer: arrows, Enter and Esc on the keyboard, the d-pad, A and B on a pad.
#include "content/Content.h"
#include "menus/MenuNavigator.h"
#include "platform/prefs.h"
#include "platform/ui.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

class MenuNavigationTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        setPrefs(makeMemoryPrefs());
        prefs().setInt("Rateus", 1);  // no rate-us dialog in the way
        registerContent();
        open(640, 360);
        world.loadScene("MainMenu");
        world.step();
        nav = world.find("MenuCanvas")->get<MenuNavigator>();
    }
    void TearDown() override {
        FrontEndTest::TearDown();
        setPrefs(makeMemoryPrefs());
    }
    // One frame with this event in it.
    void frame(const SDL_Event& e) {
        push(e);
        ASSERT_TRUE(fe.pumpEvents(world));
        world.step();
        input::endFrame();
    }
    void key(SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        frame(e);
        e.type = SDL_KEYUP;
        frame(e);
    }
    void pad(Uint8 button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = 1;
        e.cbutton.button = button;
        frame(e);
        e.type = SDL_CONTROLLERBUTTONUP;
        frame(e);
    }
    std::string focus() {
        Behaviour* f = nav->focused();
        return f ? f->object().name() : "<none>";
    }
    bool isOpen(const char* panel) { return world.find(panel) != nullptr; }
    // A pointer tap on a named control, then a frame.
    void tap(const char* name) {
        ASSERT_TRUE(fe.input().tap(name)) << name;
        world.step();
        world.step();  // the navigator sees the panel that opened
        input::endFrame();
    }
    MenuNavigator* nav = nullptr;
};

TEST_F(MenuNavigationTest, KeyboardMovesBetweenAndPressesButtons) {
    EXPECT_EQ(focus(), "<none>");
    EXPECT_EQ(world.find("NavFocus"), nullptr) << "no ring for a pointer user on the home screen";
    key(SDLK_RETURN);  // the first key shows the ring, it presses nothing
    EXPECT_EQ(focus(), "StartBtn");
    ASSERT_NE(world.find("NavFocus"), nullptr);
    EXPECT_EQ(world.find("NavFocus")->transform().parent(), &world.find("StartBtn")->transform());
    struct Step {
        SDL_Keycode key;
        const char* focus;
    };
    for (Step s : {Step{SDLK_LEFT, "BossBtn"}, Step{SDLK_UP, "LevelsBtn"}, Step{SDLK_RIGHT, "StartBtn"},
                   Step{SDLK_RIGHT, "SkinsBtn"}, Step{SDLK_UP, "ShopBtn"}, Step{SDLK_LEFT, "StartBtn"}}) {
        key(s.key);
        EXPECT_EQ(focus(), s.focus) << SDL_GetKeyName(s.key);
    }
    key(SDLK_LEFT);
    key(SDLK_UP);
    key(SDLK_RETURN);  // LEVELS
    ASSERT_TRUE(isOpen("LevelPanel"));
    EXPECT_EQ(focus(), "Level1Btn") << "the opened panel's first button has the focus";
    key(SDLK_RIGHT);
    EXPECT_EQ(focus(), "LevelPanelCloseBtn") << "locked levels are skipped";
    key(SDLK_ESCAPE);
    EXPECT_FALSE(isOpen("LevelPanel"));
    EXPECT_EQ(focus(), "LevelsBtn") << "the home screen gets back the focus it had";
    key(SDLK_RIGHT);
    key(SDLK_RETURN);
    world.step();
    EXPECT_EQ(world.sceneName(), "Level1");
}

TEST_F(MenuNavigationTest, GamepadDpadAButtonAndBButton) {
    pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focus(), "StartBtn");
    pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    pad(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(focus(), "ShopBtn");
    pad(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(isOpen("ShopPanel"));
    EXPECT_EQ(focus(), "UpgradeBuyBtn");
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(prefs().getInt("Coin"), 475);
    pad(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(isOpen("ShopPanel"));
    EXPECT_EQ(focus(), "ShopBtn");

    findButton(world, "SettingsBtn")->click();  // a pointer opens a panel; the pad carries on in it
    world.step();
    pad(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(focus(), "SoundToggle");
    EXPECT_EQ(prefs().getInt("Sound"), 1) << "A switches the focused switch";
}

// Every panel of the menu: opened by a pointer, it shows the ring on its first button at once, takes
// the pointer away from the home screen under it, and Esc presses its own back button only.
TEST_F(MenuNavigationTest, PanelsAreModal) {
    struct Case {
        const char* opener;
        const char* panel;
        const char* first;
    } cases[] = {
        {"LevelsBtn", "LevelPanel", "Level1Btn"},        {"BossBtn", "BossPanel", "BossLevel1Btn"},
        {"ShopBtn", "ShopPanel", "UpgradeBuyBtn"},       {"SkinsBtn", "SkinPanel", "Skin0Btn"},
        {"SettingsBtn", "SettingsPanel", "SoundToggle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel);
        tap(c.opener);
        ASSERT_TRUE(isOpen(c.panel));
        EXPECT_EQ(focus(), c.first);
        Object* ring = world.find("NavFocus");
        ASSERT_NE(ring, nullptr) << "the focus is drawn";
        EXPECT_EQ(&ring->transform().parent()->object(), world.find(c.first));
        EXPECT_FALSE(fe.input().tap("StartBtn")) << "the home screen under the dim does not answer";
        key(SDLK_ESCAPE);
        EXPECT_FALSE(isOpen(c.panel));
        EXPECT_TRUE(isOpen("Home"));
    }

    // A pop-up over a panel: Esc closes the pop-up, then the panel.
    tap("BossBtn");
    tap("BossLevel2Btn");
    ASSERT_TRUE(isOpen("BossPopup"));
    EXPECT_EQ(focus(), "BossPopupOkBtn");
    EXPECT_FALSE(fe.input().tap("BossLevel1Btn")) << "the panel under the pop-up does not answer";
    key(SDLK_ESCAPE);
    EXPECT_FALSE(isOpen("BossPopup"));
    EXPECT_TRUE(isOpen("BossPanel"));
    EXPECT_EQ(focus(), "BossLevel1Btn") << "the panel gets back its focus";
    key(SDLK_ESCAPE);
    EXPECT_FALSE(isOpen("BossPanel"));
}

}  // namespace
}  // namespace ff::test
