// Keys and gamepad events work the on-screen buttons by name, and every key also reaches input.h.
#include "platform/ui.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

// Lays out nine named buttons on one canvas and checks which of them a key or gamepad event
// presses, in what order their callbacks run, and what the input state reads afterwards. The
// helpers push one SDL event and pump it through the front end at once, so a test can look at the
// result between two events. Each button callback appends its name and phase to one shared log,
// which tests compare whole and clear between steps. Pumping does not end the input frame; a test
// that needs a fresh frame calls input::endFrame itself.
class KeysTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        open(320, 180, testArt());
        Object& canvas = world.createObject("Canvas");
        canvas.add<Canvas>();
        float x = -520;  // side by side, so that no button covers another
        for (const char* name : {"LeftBtn", "RightBtn", "JumpBtn", "DashBtn", "GunAttackBtn", "SwordAttackBtn",
                                 "PunchBtn", "ArcherAttackBtn", "BackBtn"}) {
            Object& o = world.createObject(name, &canvas.transform());
            o.add<UiRect>().offset = {x, 0};
            x += 120;
            auto& b = o.add<Button>();
            // The callbacks run long after this loop, so each captures its own copy of the name.
            std::string n = name;
            b.onDown = [this, n] { calls.push_back(n + " down"); };
            b.onUp = [this, n] { calls.push_back(n + " up"); };
            b.onClick = [this, n] { calls.push_back(n + " click"); };
        }
        // Sword mode: the sword's attack button is the one shown.
        for (const char* hidden : {"GunAttackBtn", "PunchBtn", "ArcherAttackBtn"}) world.find(hidden)->setActive(false);
    }
    // The ASSERT here returns from this helper only; a failed pump marks the test failed but its
    // next lines still run.
    void key(SDL_Keycode k, bool down) {
        pushKey(down ? SDL_KEYDOWN : SDL_KEYUP, k);
        ASSERT_TRUE(fe.pumpEvents(world));
    }
    void padButton(Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 3;
        e.cbutton.button = button;
        push(e);
        ASSERT_TRUE(fe.pumpEvents(world));
    }
    // Takes SDL's raw axis value, -32768 to 32767, with left negative and 0 as centred.
    void stick(Sint16 x) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 3;
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
        e.caxis.value = x;
        push(e);
        ASSERT_TRUE(fe.pumpEvents(world));
    }
    std::vector<std::string> calls;
};

TEST_F(KeysTest, KeysWorkTheirButtonsByName) {
    struct Case {
        SDL_Keycode key;
        std::vector<std::string> onDown, onUp;
    } cases[] = {
        {SDLK_LEFT, {"LeftBtn down"}, {"LeftBtn up"}},  // held while the key is: no click
        {SDLK_a, {"LeftBtn down"}, {"LeftBtn up"}},
        {SDLK_RIGHT, {"RightBtn down"}, {"RightBtn up"}},
        {SDLK_d, {"RightBtn down"}, {"RightBtn up"}},
        {SDLK_j, {"SwordAttackBtn down"}, {"SwordAttackBtn up", "SwordAttackBtn click"}},  // the current one
        {SDLK_k, {"DashBtn down"}, {"DashBtn up", "DashBtn click"}},
        {SDLK_ESCAPE, {"BackBtn down"}, {"BackBtn up", "BackBtn click"}},
        {SDLK_SPACE, {}, {}},  // the game reads space and "f" itself
        {SDLK_f, {}, {}},
    };
    // Press and release are checked apart, and each key is let go before the next, because two
    // keys can share a button: Left and A both hold LeftBtn.
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetKeyName(c.key));
        calls.clear();
        key(c.key, true);
        EXPECT_EQ(calls, c.onDown);
        calls.clear();
        key(c.key, false);
        EXPECT_EQ(calls, c.onUp);
    }
}

TEST_F(KeysTest, KeysFeedInputAndTheHorizontalAxis) {
    key(SDLK_SPACE, true);
    EXPECT_TRUE(input::keyDown(Key::Space));
    EXPECT_TRUE(input::keyHeld(Key::Space));
    input::endFrame();
    // No key-up came in between, so this second key-down is not a new press and keyDown stays
    // false.
    pushKey(SDL_KEYDOWN, SDLK_SPACE);  // the key's auto-repeat
    ASSERT_TRUE(fe.pumpEvents(world));
    EXPECT_FALSE(input::keyDown(Key::Space));
    key(SDLK_f, true);
    EXPECT_TRUE(input::keyDown(Key::F));

    // Opposite directions add up: A alone gives -1, A with Right gives 0, and letting go of A
    // leaves Right's 1.
    key(SDLK_a, true);
    EXPECT_EQ(input::axisHorizontal(), -1);
    key(SDLK_RIGHT, true);
    EXPECT_EQ(input::axisHorizontal(), 0);
    key(SDLK_a, false);
    EXPECT_EQ(input::axisHorizontal(), 1);
    key(SDLK_RIGHT, false);
    EXPECT_EQ(input::axisHorizontal(), 0);
}

TEST_F(KeysTest, AKeyForAButtonThatIsHiddenDoesNothing) {
    world.find("DashBtn")->setActive(false);
    key(SDLK_k, true);
    key(SDLK_k, false);
    EXPECT_TRUE(calls.empty());
}

TEST_F(KeysTest, APanelOverTheControlsKeepsTheirKeysFromThem) {
    Object& panel = world.createObject("Panel");
    // The high sorting order puts this canvas above the fixture's, so its full-screen image covers
    // every button.
    panel.add<Canvas>().sortingOrder = 50;
    panel.add<Image>();  // a dim layer over the whole screen
    world.step();
    for (SDL_Keycode k : {SDLK_LEFT, SDLK_d, SDLK_j, SDLK_k, SDLK_ESCAPE}) {
        key(k, true);
        key(k, false);
    }
    padButton(SDL_CONTROLLER_BUTTON_A, true);
    padButton(SDL_CONTROLLER_BUTTON_A, false);
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty log.
    EXPECT_TRUE(calls.empty()) << calls.front();
    key(SDLK_SPACE, true);
    key(SDLK_f, true);
    key(SDLK_RIGHT, true);
    EXPECT_FALSE(input::keyDown(Key::Space)) << "the jump button is covered: space does not jump";
    EXPECT_FALSE(input::keyDown(Key::F));
    EXPECT_EQ(input::axisHorizontal(), 0);
    EXPECT_TRUE(input::navPressed(Nav::Right)) << "the arrows still move the panel's focus";

    // Held before the panel came up: the key still lets go.
    panel.setActive(false);
    // Right is still down from the checks above, yet the log gains only LeftBtn: a press that
    // began under the panel does not take hold of its button once the panel goes.
    key(SDLK_a, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"LeftBtn down"}));
    panel.setActive(true);
    key(SDLK_a, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"LeftBtn down", "LeftBtn up"}));
    EXPECT_EQ(input::axisHorizontal(), 0);
}

TEST_F(KeysTest, TheGamepadMovesJumpsAttacksAndDashes) {
    // Only crossing the threshold counts: -30000 presses left, -20000 adds nothing, 25000 releases
    // left before pressing right, and 0 releases right. Like the arrow keys, the stick gives no
    // click.
    stick(-30000);
    EXPECT_EQ(calls, (std::vector<std::string>{"LeftBtn down"}));
    EXPECT_EQ(input::axisHorizontal(), -1);
    stick(-20000);  // still past the threshold: nothing new
    stick(25000);   // straight across: left lets go, right takes over
    stick(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"LeftBtn down", "LeftBtn up", "RightBtn down", "RightBtn up"}));
    calls.clear();
    padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    // X lands on SwordAttackBtn because the fixture hides the other attack buttons.
    for (Uint8 b : {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_X, SDL_CONTROLLER_BUTTON_B}) {
        padButton(b, true);
        padButton(b, false);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"LeftBtn down", "LeftBtn up", "JumpBtn down", "JumpBtn up",
                                               "JumpBtn click", "SwordAttackBtn down", "SwordAttackBtn up",
                                               "SwordAttackBtn click", "DashBtn down", "DashBtn up", "DashBtn click"}));
}

TEST_F(KeysTest, ContentCanRenameTheButtonsAnAction) {
    // Only dash is replaced and the other actions keep their defaults. DashBtn is still active, so
    // its absence from the log shows that K follows the new name alone.
    ButtonActions a;
    a.dash = {"JumpBtn"};
    fe.setActions(a);
    key(SDLK_k, true);
    key(SDLK_k, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"JumpBtn down", "JumpBtn up", "JumpBtn click"}));
}

}  // namespace
}  // namespace ff::test
