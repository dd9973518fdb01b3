// Every input device onto the same on-screen button operations (Button::press, release, click):
//   mouse and touch   the topmost active button under each pointer; each finger holds its own button,
//                     so walking and jumping work at once; leaving a button lets go of it;
//   keyboard          arrows or A/D hold the move buttons, J taps the current attack button, K dashes,
//                     Esc taps the back (pause) button; every key also feeds platform/input.h (the game
//                     reads space and "f" itself); a button that a panel covers does not answer its keys,
//                     and space, "f" and the arrows do not reach the game while their buttons are covered;
//   gamepad           stick or d-pad hold the move buttons, A jumps, X or Y attacks, B dashes, Back/Start
//                     goes back;
//   menus             arrows, Enter and Esc, and the d-pad, A and B, also ask for navigation (input::Nav),
//                     which a menu's navigator reads to move between and press its buttons.
// A button held by several sources (a finger and a key) is released when the last one lets go.
// Scripted input reaches the same paths through the InputDevices calls (key(), tap()).
// Calling context: main thread, from SdlFrontEnd::pumpEvents.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/frontend/SdlUiLayout.h"
#include "platform/input.h"

union SDL_Event;
typedef struct _SDL_GameController SDL_GameController;

namespace ff {

// The on-screen buttons each action works, by object name; the first active one of a list is used
// ("the current attack button" is whichever attack button the weapon mode shows). Content may replace it.
struct ButtonActions {
    std::vector<std::string> left{"LeftBtn"};
    std::vector<std::string> right{"RightBtn"};
    std::vector<std::string> jump{"JumpBtn"};
    std::vector<std::string> dash{"DashBtn"};
    std::vector<std::string> attack{"GunAttackBtn", "SwordAttackBtn", "PunchBtn", "ArcherAttackBtn"};
    std::vector<std::string> back{"BackBtn", "PauseBtn"};
};

class SdlInput : public InputDevices {
public:
    SdlInput() = default;
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    void setActions(ButtonActions a) { actions_ = std::move(a); }
    const ButtonActions& actions() const { return actions_; }

    // Screen geometry for pointer events: the drawing target's size and the window's (they differ on
    // high-density displays). `uiBlocked`: the debug overlay has the mouse.
    void setScreen(int targetW, int targetH, int windowW, int windowH) {
        targetW_ = targetW, targetH_ = targetH, windowW_ = windowW, windowH_ = windowH;
    }
    // Returns true when the event was an input event it handled.
    bool handle(const SDL_Event& e, World& world, bool uiBlocked);
    // Scripted keys and taps, in the current world, as the keyboard and the mouse would give them.
    bool key(Key k, bool down) override;
    bool tap(std::string_view controlName) override;
    // The window lost focus: let go of every button and key, so nothing stays held.
    void releaseAll();
    void closeControllers();

    // Maps an SDL key code to ours; Key::Count when the game has no use for it.
    static Key keyFor(int sdlKeycode);

private:
    using Source = std::pair<int64_t, int64_t>;  // (device kind or touch id, key / finger)
    void pointerDown(Source s, float x, float y, World& world);
    void pointerMove(Source s, float x, float y, World& world);
    void pointerUp(Source s, float x, float y, World& world);
    void actionDown(Source s, const std::vector<std::string>& names, World& world);
    void actionUp(Source s, bool tap);
    // Whether a pointer at the button's centre would reach it (no panel drawn over it).
    bool reachable(World& world, Button* b);
    Button* firstReachable(World& world, const std::vector<std::string>& names);
    // The first active button of the list is there but a panel covers it.
    bool covered(World& world, const std::vector<std::string>& names);
    void grab(Source s, Button* b);
    Button* letGo(Source s);  // the button `s` held when no other source holds it still, else nullptr
    void updateAxis();
    static void navKey(int sdlKeycode);
    static void navPad(int sdlButton);
    void stickTo(int dir, int64_t pad, World& world);
    void layout(World& world);
    bool keyEvent(Key k, bool down, bool repeat, World& world);

    ButtonActions actions_;
    int targetW_ = 1280, targetH_ = 720, windowW_ = 1280, windowH_ = 720;
    SdlUiLayout layout_;
    bool layoutFresh_ = false;
    std::map<Source, Ref<Button>> holds_;
    std::map<Source, Ref<Toggle>> toggles_;
    std::map<int32_t, SDL_GameController*> pads_;
    std::map<int32_t, int> stickDir_;  // per pad: -1, 0, 1
    float padAxis_ = 0;
};

}  // namespace ff
