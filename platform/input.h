// Input: key presses this frame, the primary pointer, the horizontal axis and the on-screen stick.
// The front end feeds it from SDL events (keyboard, mouse, touch, gamepad); scripted input feeds it in
// tests and replays. Calling context: main thread.
#pragma once

#include <string_view>

#include "platform/scene.h"

namespace ff {

enum class Key { Space, F, Left, Right, A, D, J, K, Escape, F11, Count };

namespace input {
bool keyDown(Key k);  // went down this frame
bool keyHeld(Key k);
bool pointerDown();      // primary pointer (touch or mouse button 0) went down this frame
float axisHorizontal();  // raw "Horizontal": -1, 0 or 1
// Feeding (front end, scripted input). endFrame() clears the this-frame flags; the app calls it after
// each World::step.
void setKey(Key k, bool down);
void setPointerDown();
void setAxisHorizontal(float v);
void endFrame();
void reset();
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
