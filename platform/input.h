// Input: key presses this frame, the primary pointer, the horizontal axis and the on-screen stick.
// The front end feeds it from SDL events (keyboard, mouse, touch, gamepad); scripted input feeds it in
// tests and replays. Calling context: main thread.
#pragma once

#include <string_view>

#include "platform/scene.h"

namespace ff {

enum class Key { Space, F, Left, Right, A, D, J, K, Escape, F11, Count };

// Moving between and pressing interface buttons without a pointer: arrows, Enter and Esc on a keyboard,
// the d-pad, A and B on a gamepad. Menus read these; the on-screen game buttons do not.
enum class Nav { Up, Down, Left, Right, Accept, Back, Count };

namespace input {
bool keyDown(Key k);  // went down this frame
bool keyHeld(Key k);
bool pointerDown();      // primary pointer (touch or mouse button 0) went down this frame
float axisHorizontal();  // raw "Horizontal": -1, 0 or 1
// Feeding (front end, scripted input). endFrame() clears the this-frame flags; the app calls it after
// each World::step.
void setKey(Key k, bool down);
void setPointerDown();
bool navPressed(Nav n);  // asked for this frame
void pressNav(Nav n);
void setAxisHorizontal(float v);
void endFrame();
void reset();
}  // namespace input

// A player's keyboard and pointer, for scripted input: the engine takes these exactly as it takes the
// real devices (a key works the buttons it is bound to, a tap lands on whatever is drawn at a point).
class InputDevices {
public:
    virtual ~InputDevices() = default;
    // A key goes down or up. False when the key is bound to buttons and none of them is on screen.
    virtual bool key(Key k, bool down) = 0;
    // A pointer goes down and up at the centre of the named button or toggle. False when no such control
    // is on screen or something else is drawn over its centre.
    virtual bool tap(std::string_view controlName) = 0;
};

// Told of every key that goes down or up (not auto-repeats) and every tap on a named control that the
// devices take, from a player or a script alike: what a recorder of the run writes down.
class InputListener {
public:
    virtual ~InputListener() = default;
    virtual void keyChanged(Key k, bool down) = 0;
    virtual void tapped(std::string_view controlName) = 0;
};

namespace input {
// The engine's devices; null when nothing handles input (then scripted presses are logged as missed).
InputDevices* devices();
void setDevices(InputDevices* d);
// At most one listener; null for none.
InputListener* listener();
void setListener(InputListener* l);
}  // namespace input

// The on-screen variable joystick: only its horizontal value is read.
class Joystick : public Behaviour {
public:
    Joystick() { setHooks(0); }
    float horizontal = 0;      // -1..1
    bool snapX = false;        // snapping option: report -1, 0 or 1
    float Horizontal() const;  // with snapping applied
};

}  // namespace ff
