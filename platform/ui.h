// The interface toolkit: canvases, rect layout, buttons, images with fill, texts, toggles.
// Layout: every UI object has a RectTransform-like UiRect giving its anchor inside the parent rect
// (0..1), its pivot, its size and its offset in reference pixels. A canvas scales the reference
// resolution to the screen, matching width or height (or between them).
// Calling context: main thread. Buttons are pressed by the front end (mouse, touch, keys, gamepad) and
// by scripted input; every way in ends in the same Button operations.
#pragma once

#include <functional>
#include <string>

#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

enum class CanvasMode { ScreenOverlay, CameraSpace };

class Canvas : public Behaviour {
public:
    Canvas() { setHooks(0); }
    CanvasMode renderMode = CanvasMode::ScreenOverlay;
    int sortingOrder = 0;
    Vec2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;  // 0 = match width, 1 = match height
    // Screen pixels per reference pixel for a screen of this size.
    float scaleFor(int screenW, int screenH) const;
};

class UiRect : public Behaviour {
public:
    UiRect() { setHooks(0); }
    Vec2 anchor{0.5f, 0.5f};  // in the parent's rect, 0..1
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};  // reference pixels
    Vec2 offset;          // reference pixels from the anchor, y up
};

class Image : public Behaviour {
public:
    Image() { setHooks(0); }
    Sprite sprite;
    Color color;
    float fillAmount = 1.0f;  // 0..1, horizontal fill from the left
    bool raycastTarget = true;
};

class Text : public Behaviour {
public:
    Text() { setHooks(0); }
    std::string text;
    float fontSize = 32;  // reference pixels
    Color color;
    enum class Align { Left, Center, Right } align = Align::Center;
};

class Button : public Behaviour {
public:
    Button() { setHooks(0); }
    bool interactable = true;
    std::function<void()> onClick;  // a press and release over the button
    std::function<void()> onDown;   // pointer down (move buttons walk while held)
    std::function<void()> onUp;     // pointer up or leaving
    // The operations every input path calls. They do nothing while not interactable or not active.
    void press();
    void release();
    void click();
    bool held() const { return held_; }

private:
    bool held_ = false;
};

class Toggle : public Behaviour {
public:
    Toggle() { setHooks(0); }
    bool isOn = true;
    bool interactable = true;
    std::function<void(bool)> onValueChanged;
    void setIsOn(bool on, bool notify = true);
    void toggle() { setIsOn(!isOn); }
};

// Finds a button by its object's name among active objects; nullptr when none.
Button* findButton(World& world, std::string_view objectName);

}  // namespace ff
