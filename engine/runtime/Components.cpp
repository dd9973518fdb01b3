// Scene-side behaviour of the drawable and interface components (the drawing itself is the front end's).
#include <algorithm>
#include <cmath>
#include <random>

#include "platform/input.h"
#include "platform/render.h"
#include "platform/ui.h"

namespace ff {

// --- camera

Camera* Camera::main() {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    // A tagged object with no Camera, or with a disabled one, is passed over and the search goes
    // on to the next.
    for (Object* o : w->findAllWithTag("MainCamera"))
        if (auto* c = o->get<Camera>(); c && c->enabled()) return c;
    return nullptr;
}

Vec2 Camera::worldToScreen(Vec3 p, int w, int h) const {
    Vec3 c = transform().position();
    // orthographicSize is half the visible height in world units: with h = 720 and size 5, one
    // unit is 72 pixels. Screen y grows downward, hence the minus sign on y below.
    float ppu = h / (2.0f * orthographicSize);
    return {w * 0.5f + (p.x - c.x) * ppu, h * 0.5f - (p.y - c.y) * ppu};
}

// Inverse of worldToScreen for the same w and h; depth is lost, so z is always 0.
Vec3 Camera::screenToWorld(Vec2 px, int w, int h) const {
    Vec3 c = transform().position();
    float ppu = h / (2.0f * orthographicSize);
    return {c.x + (px.x - w * 0.5f) / ppu, c.y - (px.y - h * 0.5f) / ppu, 0};
}

// --- interface

float Canvas::scaleFor(int w, int h) const {
    // Blend the two axes in log space, as a width-or-height match does.
    float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
    // With the width at twice the reference, the height equal to it and a match of 0.5, this gives
    // 2^0.5, about 1.41, where a plain average would give 1.5.
    return std::exp2(lw + (lh - lw) * matchWidthOrHeight);
}

void Button::press() {
    if (!interactable || !isActiveAndEnabled() || held_) return;
    held_ = true;
    if (onDown) onDown();
}

// Checks only held_, so a button disabled while pressed still gets the onUp that pairs with its
// onDown.
void Button::release() {
    if (!held_) return;
    held_ = false;
    if (onUp) onUp();
}

void Button::click() {
    if (!interactable || !isActiveAndEnabled()) return;
    if (onClick) onClick();
}

void Toggle::setIsOn(bool on, bool notify) {
    if (isOn == on) return;
    // Stored before the callback, so a handler that sets the same value again returns at once
    // instead of recursing.
    isOn = on;
    if (notify && onValueChanged) onValueChanged(on);
}

Button* findButton(World& world, std::string_view name) {
    for (auto& o : world.objects())
        if (o->name() == name && !o->isDestroying() && o->activeInHierarchy())
            if (auto* b = o->get<Button>()) return b;
    return nullptr;
}

// --- input

namespace {
struct InputState {
    bool held[static_cast<int>(Key::Count)] = {};
    bool down[static_cast<int>(Key::Count)] = {};
    bool pointer = false;
    bool nav[static_cast<int>(Nav::Count)] = {};
    float axis = 0;
} gInput;
}  // namespace

namespace input {
bool keyDown(Key k) { return gInput.down[static_cast<int>(k)]; }
bool keyHeld(Key k) { return gInput.held[static_cast<int>(k)]; }
bool pointerDown() { return gInput.pointer; }
float axisHorizontal() { return gInput.axis; }
void setKey(Key k, bool d) {
    int i = static_cast<int>(k);
    // Only the change from up to down counts, so repeated presses of a held key add nothing. A key
    // released within the same frame still reads as down until endFrame.
    if (d && !gInput.held[i]) gInput.down[i] = true;
    gInput.held[i] = d;
}
void setPointerDown() { gInput.pointer = true; }
bool navPressed(Nav n) { return gInput.nav[static_cast<int>(n)]; }
void pressNav(Nav n) { gInput.nav[static_cast<int>(n)] = true; }
void setAxisHorizontal(float v) { gInput.axis = std::clamp(v, -1.0f, 1.0f); }
// Clears the one-frame events; held keys and the axis persist until set again.
void endFrame() {
    std::fill(std::begin(gInput.down), std::end(gInput.down), false);
    gInput.pointer = false;
    std::fill(std::begin(gInput.nav), std::end(gInput.nav), false);
}
void reset() { gInput = {}; }

namespace {
InputDevices* gDevices = nullptr;
InputListener* gListener = nullptr;
}  // namespace
InputDevices* devices() { return gDevices; }
void setDevices(InputDevices* d) { gDevices = d; }
InputListener* listener() { return gListener; }
void setListener(InputListener* l) { gListener = l; }
}  // namespace input

float Joystick::Horizontal() const {
    if (!snapX) return std::clamp(horizontal, -1.0f, 1.0f);
    // Strict comparison: exactly 0.5 still snaps to 0.
    if (horizontal > 0.5f) return 1;
    if (horizontal < -0.5f) return -1;
    return 0;
}

}  // namespace ff
