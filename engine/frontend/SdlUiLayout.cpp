/*
 * Flattens the canvases of a world into one list of screen rectangles and answers pointer queries
 * from it. build() collects and sorts the root canvases, then walk() descends each tree, passing
 * every object's frame down to its children. hitTest() reads the list backwards, since later
 * elements are drawn on top. The list holds raw pointers into the world, so it must be rebuilt
 * before use once objects have been destroyed.
 */
#include "engine/frontend/SdlUiLayout.h"

#include <algorithm>
#include <cmath>

namespace ff {

namespace {

// A disabled canvas above counts too, so a canvas nested in one does not become a root of its own.
bool hasCanvasAbove(Object& o) {
    for (Transform* t = o.transform().parent(); t; t = t->parent())
        if (t->object().get<Canvas>()) return true;
    return false;
}

}  // namespace

void SdlUiLayout::build(World& world, int screenW, int screenH) {
    elements_.clear();
    canvasOf_.clear();
    struct Root {
        Canvas* canvas;
        size_t seq;
    };
    std::vector<Root> roots;
    const auto& objects = world.objects();
    for (size_t i = 0; i < objects.size(); ++i) {
        Object& o = *objects[i];
        if (o.isDestroying() || !o.activeInHierarchy()) continue;
        auto* c = o.get<Canvas>();
        if (c && c->enabled() && !hasCanvasAbove(o)) roots.push_back({c, i});
    }
    // Camera-space canvases belong to the camera's picture, overlays cover everything.
    std::stable_sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
        bool ao = a.canvas->renderMode == CanvasMode::ScreenOverlay,
             bo = b.canvas->renderMode == CanvasMode::ScreenOverlay;
        // Overlays go last in the list, which puts them on top for drawing and first for
        // hitTest().
        if (ao != bo) return !ao;
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.seq < b.seq;
    });
    for (const Root& r : roots) {
        float s = r.canvas->scaleFor(screenW, screenH);
        Frame screen{0, 0, static_cast<float>(screenW), static_cast<float>(screenH), s, s};
        walk(r.canvas->object(), screen, &r.canvas->object(), true);
    }
}

void SdlUiLayout::walk(Object& o, const Frame& parent, Object* canvasRoot, bool isRoot) {
    // Checking the object's own flag is enough: build() tested the root's whole hierarchy, and an
    // inactive parent ends the descent here.
    if (!o.activeSelf() || o.isDestroying()) return;
    Frame f = parent;
    auto* rect = o.get<UiRect>();
    UiElement e;
    e.object = &o;
    if (rect && !isRoot) {
        Vec3 ls = o.transform().localScale();
        Vec3 lp = o.transform().localPosition();
        float ax = parent.x + rect->anchor.x * parent.w;
        // Anchors, offsets and pivots count y upwards, the screen downwards, hence the 1 - y and
        // the minus below. In a 1280x720 parent at scale 1, anchor (0.5, 1) with offset (0, -50)
        // lands at (640, 50); a 200x40 rect with a centred pivot then starts at (540, 30).
        float ay = parent.y + (1 - rect->anchor.y) * parent.h;
        float px = ax + (rect->offset.x + lp.x) * parent.sx;
        float py = ay - (rect->offset.y + lp.y) * parent.sy;
        f.sx = parent.sx * std::fabs(ls.x);
        f.sy = parent.sy * std::fabs(ls.y);
        f.w = rect->size.x * f.sx;
        f.h = rect->size.y * f.sy;
        f.x = px - rect->pivot.x * f.w;
        f.y = py - (1 - rect->pivot.y) * f.h;
        e.angle = o.transform().localEulerAngles().z;
    }
    e.x = f.x;
    e.y = f.y;
    e.w = f.w;
    e.h = f.h;
    e.scale = f.sy;
    if (auto* img = o.get<Image>(); img && img->enabled()) e.image = img;
    if (auto* t = o.get<Text>(); t && t->enabled()) e.text = t;
    if (auto* b = o.get<Button>(); b && b->enabled()) e.button = b;
    if (auto* t = o.get<Toggle>(); t && t->enabled()) e.toggle = t;
    if (auto* rr = o.get<RigRenderer>(); rr && rr->enabled()) e.rig = rr;
    elements_.push_back(e);
    // Pushed in step with elements_, as hitTest() uses one index for both.
    canvasOf_.push_back(canvasRoot);
    Transform& tr = o.transform();
    auto* toggle = o.get<Toggle>();
    for (int i = 0; i < tr.childCount(); ++i) {
        Object& child = tr.child(i)->object();
        // Skips the mark's whole subtree, even when the toggle component is disabled.
        if (toggle && !toggle->isOn && child.name() == "Checkmark") continue;
        walk(child, f, canvasRoot, false);
    }
}

SdlUiLayout::Hit SdlUiLayout::hitTest(float px, float py) const {
    Hit hit;
    for (size_t i = elements_.size(); i-- > 0;) {
        const UiElement& e = elements_[i];
        bool target = (e.image && e.image->raycastTarget) || e.button || e.toggle;
        if (!target || !e.contains(px, py)) continue;
        hit.blocked = true;
        // The climb starts at the hit object itself and passes over disabled controls. It does not
        // look at interactable, so a greyed-out button is still returned.
        for (Object* o = e.object; o; o = o->transform().parent() ? &o->transform().parent()->object() : nullptr) {
            if (auto* b = o->get<Button>(); b && b->isActiveAndEnabled()) {
                hit.button = b;
                return hit;
            }
            if (auto* t = o->get<Toggle>(); t && t->isActiveAndEnabled()) {
                hit.toggle = t;
                return hit;
            }
            // Tested after the controls, so one on the canvas object itself is still found.
            if (o == canvasOf_[i]) break;
        }
        return hit;
    }
    return hit;
}

}  // namespace ff
