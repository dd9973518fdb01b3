// Clicks and touches through SDL events: the topmost active button under the pointer, panels that
// block, several fingers holding several buttons, sliding off, toggles; on a screen smaller than the
// canvas's reference resolution, so the scaled layout is what gets hit.
#include "platform/ui.h"
#include "tests/frontend/FrontEndTestSupport.h"

namespace ff::test {
namespace {

struct Counts {
    int down = 0, up = 0, click = 0;
};

class PointerTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        open(640, 360, testArt());  // half the 1280 x 720 reference: 0.5 screen pixels per reference pixel
        canvasObj = &world.createObject("Canvas");
        canvasObj->add<Canvas>();
    }
    // A button by anchor/offset/size in reference pixels, counting its calls.
    Button& button(const char* name, Vec2 anchor, Vec2 offset, Vec2 size, Counts& n, Transform* parent = nullptr) {
        Object& o = world.createObject(name, parent ? parent : &canvasObj->transform());
        auto& r = o.add<UiRect>();
        r.anchor = anchor;
        r.offset = offset;
        r.size = size;
        o.add<Image>();
        auto& b = o.add<Button>();
        b.onDown = [&n] { ++n.down; };
        b.onUp = [&n] { ++n.up; };
        b.onClick = [&n] { ++n.click; };
        return b;
    }
    void pump() { ASSERT_TRUE(fe.pumpEvents(world)); }

    Object* canvasObj = nullptr;
};

TEST_F(PointerTest, AClickOnAButtonsScreenRectCallsItsOnClick) {
    Counts jump, left;
    // Bottom-right corner, 200 x 200 reference pixels centred 150 in from each edge: screen centre
    // (640 - 75, 360 - 75), 100 pixels square.
    button("JumpBtn", {1, 0}, {-150, 150}, {200, 200}, jump);
    button("LeftBtn", {0, 0}, {150, 150}, {200, 200}, left);
    pushMouse(SDL_MOUSEBUTTONDOWN, 565, 285);
    pushMouse(SDL_MOUSEBUTTONUP, 565, 285);
    pump();
    EXPECT_EQ(jump.click, 1);
    EXPECT_EQ(jump.down, 1);
    EXPECT_EQ(jump.up, 1);
    EXPECT_EQ(left.click, 0);
    EXPECT_TRUE(input::pointerDown());

    // Just outside the rect (it ends 50 pixels from the centre): nothing.
    pushMouse(SDL_MOUSEBUTTONDOWN, 565 - 52, 285);
    pushMouse(SDL_MOUSEBUTTONUP, 565 - 52, 285);
    pump();
    EXPECT_EQ(jump.click, 1);

    // Released somewhere else: the press ends without a click.
    pushMouse(SDL_MOUSEBUTTONDOWN, 565, 285);
    pushMouse(SDL_MOUSEBUTTONUP, 300, 100);
    pump();
    EXPECT_EQ(jump.down, 2);
    EXPECT_EQ(jump.up, 2);
    EXPECT_EQ(jump.click, 1);
}

TEST_F(PointerTest, TheTopmostActiveButtonGetsThePointerAndPanelsBlockWhatIsUnder) {
    Counts under, over;
    button("Under", {0.5f, 0.5f}, {0, 0}, {300, 300}, under);
    Button& top = button("Over", {0.5f, 0.5f}, {0, 0}, {300, 300}, over);  // later sibling: drawn on top
    auto tap = [&] {
        pushMouse(SDL_MOUSEBUTTONDOWN, 320, 180);
        pushMouse(SDL_MOUSEBUTTONUP, 320, 180);
        pump();
    };
    tap();
    EXPECT_EQ(over.click, 1);
    EXPECT_EQ(under.click, 0);

    top.object().setActive(false);  // hidden: the one below gets it
    tap();
    EXPECT_EQ(under.click, 1);

    // A panel over both swallows the tap.
    Object& panel = world.createObject("Panel", &canvasObj->transform());
    panel.add<UiRect>().size = {600, 600};
    panel.add<Image>().color = {0, 0, 0, 0.5f};
    tap();
    EXPECT_EQ(under.click, 1);
    panel.get<Image>()->raycastTarget = false;  // a decoration lets it through
    tap();
    EXPECT_EQ(under.click, 2);
}

TEST_F(PointerTest, ALabelInsideAButtonPassesTheTapToTheButton) {
    Counts n;
    Button& b = button("PlayBtn", {0.5f, 0.5f}, {0, 0}, {300, 120}, n);
    Object& label = world.createObject("Label", &b.transform());
    label.add<UiRect>().size = {280, 100};
    label.add<Image>();  // an icon on the button, hit first
    pushMouse(SDL_MOUSEBUTTONDOWN, 320, 180);
    pushMouse(SDL_MOUSEBUTTONUP, 320, 180);
    pump();
    EXPECT_EQ(n.click, 1);
}

TEST_F(PointerTest, TwoFingersHoldTwoButtonsAtOnce) {
    Counts left, jump;
    Button& l = button("LeftBtn", {0, 0}, {150, 150}, {200, 200}, left);
    Button& j = button("JumpBtn", {1, 0}, {-150, 150}, {200, 200}, jump);
    pushFinger(SDL_FINGERDOWN, 1, 75, 285);
    pushFinger(SDL_FINGERDOWN, 2, 565, 285);
    pump();
    EXPECT_TRUE(l.held());
    EXPECT_TRUE(j.held());

    pushFinger(SDL_FINGERUP, 2, 565, 285);  // jump lifts, walking goes on
    pump();
    EXPECT_TRUE(l.held());
    EXPECT_FALSE(j.held());
    EXPECT_EQ(jump.click, 1);
    EXPECT_EQ(left.up, 0);

    pushFinger(SDL_FINGERMOTION, 1, 300, 285);  // sliding off the move button lets go of it
    pump();
    EXPECT_FALSE(l.held());
    EXPECT_EQ(left.up, 1);
    pushFinger(SDL_FINGERUP, 1, 300, 285);
    pump();
    EXPECT_EQ(left.click, 0);
    EXPECT_EQ(left.up, 1);
}

TEST_F(PointerTest, AFingerAndAKeyOnTheSameButtonReleaseItWhenBothLetGo) {
    Counts left;
    Button& l = button("LeftBtn", {0, 0}, {150, 150}, {200, 200}, left);
    pushFinger(SDL_FINGERDOWN, 1, 75, 285);
    pushKey(SDL_KEYDOWN, SDLK_LEFT);
    pump();
    pushFinger(SDL_FINGERUP, 1, 75, 285);
    pump();
    EXPECT_TRUE(l.held());
    EXPECT_EQ(left.down, 1);
    pushKey(SDL_KEYUP, SDLK_LEFT);
    pump();
    EXPECT_FALSE(l.held());
    EXPECT_EQ(left.up, 1);
}

TEST_F(PointerTest, ATapOnAToggleFlipsIt) {
    Object& o = world.createObject("SoundToggle", &canvasObj->transform());
    o.add<UiRect>().size = {100, 100};
    auto& t = o.add<Toggle>();
    std::vector<bool> seen;
    t.onValueChanged = [&](bool on) { seen.push_back(on); };
    for (int i = 0; i < 2; ++i) {
        pushMouse(SDL_MOUSEBUTTONDOWN, 320, 180);
        pushMouse(SDL_MOUSEBUTTONUP, 320, 180);
        pump();
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST_F(PointerTest, LosingFocusPausesTheAppAndLetsGoOfHeldButtons) {
    struct PauseProbe : Behaviour {
        std::vector<bool> calls;
        void onAppPause(bool p) override { calls.push_back(p); }
    };
    auto& probe = world.createObject("Probe").add<PauseProbe>();
    world.flush();
    Counts left;
    Button& l = button("LeftBtn", {0, 0}, {150, 150}, {200, 200}, left);
    pushMouse(SDL_MOUSEBUTTONDOWN, 75, 285);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(e);
    pump();
    EXPECT_TRUE(fe.paused());
    EXPECT_FALSE(l.held());
    push(e);  // a second loss is not a second pause
    e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(e);
    pump();
    EXPECT_EQ(probe.calls, (std::vector<bool>{true, false}));
}

TEST_F(PointerTest, ClosingTheWindowEndsThePump) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    push(e);
    EXPECT_FALSE(fe.pumpEvents(world));
}

}  // namespace
}  // namespace ff::test
