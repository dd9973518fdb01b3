// Lays out every active canvas for one screen size: each interface object gets its rectangle in screen
// pixels, in drawing order (camera-space canvases, then overlays, each by sorting order; inside a canvas
// parents before children, siblings in order). Drawing and pointer hit-testing read the same list, so a
// button is clicked exactly where it is drawn.
//
// Rect rules: a root canvas covers the screen and scales reference pixels by Canvas::scaleFor. A UiRect
// sits at `anchor` inside its parent's rect, moved by `offset` plus its transform's local x/y (tweens move
// that), at `size` times its local scale about its pivot; children inherit the scale. An object without
// a UiRect takes its parent's rect. A RigRenderer
// on an interface object is drawn there, in the rect, not in the world. A child named "Checkmark" of a Toggle is shown
// only while it is on.
#pragma once

#include <vector>

#include "platform/ui.h"

namespace ff {

struct UiElement {
    Object* object = nullptr;
    float x = 0, y = 0, w = 0, h = 0;  // screen pixels, y down, top-left corner
    float scale = 1;                   // screen pixels per reference pixel (vertical), for font sizes
    float angle = 0;                   // local roll, degrees counter-clockwise
    Image* image = nullptr;
    Text* text = nullptr;
    Button* button = nullptr;    // on this object
    Toggle* toggle = nullptr;    // on this object
    RigRenderer* rig = nullptr;  // a figure standing in the rect (a preview), feet at its bottom centre
    bool contains(float px, float py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

class SdlUiLayout {
public:
    void build(World& world, int screenW, int screenH);
    const std::vector<UiElement>& elements() const { return elements_; }

    // What a pointer at (px, py) reaches: the topmost raycast target under it (an Image with
    // raycastTarget, or any button or toggle), then the nearest button or toggle from that object up to
    // its canvas. A target with no button above it swallows the pointer (a panel over the controls).
    struct Hit {
        Button* button = nullptr;
        Toggle* toggle = nullptr;
        bool blocked = false;  // something interface-side was hit
    };
    Hit hitTest(float px, float py) const;

private:
    struct Frame {
        float x, y, w, h;
        float sx, sy;  // accumulated screen pixels per reference pixel
    };
    void walk(Object& o, const Frame& parent, Object* canvasRoot, bool isRoot);

    std::vector<UiElement> elements_;
    std::vector<Object*> canvasOf_;  // parallel to elements_: the root canvas object of each
};

}  // namespace ff
