#include "menus/MenuNavigator.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace ff {

namespace {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;  // centre and size, reference pixels, y up
};

// Where an interface object sits in reference pixels, by the same rules the layout draws it with.
Box boxOf(Object& o) {
    auto* rect = o.get<UiRect>();
    Transform* parent = o.transform().parent();
    if (!parent) {  // the canvas: its reference size
        Vec2 size = rect ? rect->size : Vec2{1280, 720};
        return {size.x * 0.5f, size.y * 0.5f, size.x, size.y};
    }
    Box p = boxOf(parent->object());
    if (!rect) return p;
    Vec3 lp = o.transform().localPosition();
    Vec3 ls = o.transform().localScale();
    float ax = p.x + (rect->anchor.x - 0.5f) * p.w + rect->offset.x + lp.x;
    float ay = p.y + (rect->anchor.y - 0.5f) * p.h + rect->offset.y + lp.y;
    float w = rect->size.x * std::fabs(ls.x), h = rect->size.y * std::fabs(ls.y);
    return {ax + (0.5f - rect->pivot.x) * w, ay + (0.5f - rect->pivot.y) * h, w, h};
}

bool usable(Behaviour* b) {
    if (!b || !b->isActiveAndEnabled()) return false;
    if (auto* button = dynamic_cast<Button*>(b)) return button->interactable;
    if (auto* toggle = dynamic_cast<Toggle*>(b)) return toggle->interactable;
    return false;
}

bool isClose(const Object& o) {
    std::string_view n = o.name();
    return n.size() >= 8 && n.substr(n.size() - 8) == "CloseBtn";
}

}  // namespace

Object* MenuNavigator::scope() const {
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (Object* o = it->get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

// The layer's buttons and switches in tree order (the first is where the focus starts).
std::vector<Behaviour*> MenuNavigator::candidates(Object& s) const {
    std::vector<Behaviour*> out;
    for (Behaviour* b : s.getAllInChildren<Behaviour>())
        if (dynamic_cast<Button*>(b) || dynamic_cast<Toggle*>(b))
            if (usable(b)) out.push_back(b);
    return out;
}

Behaviour* MenuNavigator::focused() const {
    Behaviour* f = focus_.get();
    return usable(f) ? f : nullptr;
}

void MenuNavigator::focus(Behaviour* target) {
    focus_ = Ref<Behaviour>(target);
    placeRing();
}

void MenuNavigator::placeRing() {
    Behaviour* f = focused();
    if (!ring_) {
        if (!f) return;
        Object& r = world().createObject("NavFocus");
        r.add<UiRect>();
        auto& img = r.add<Image>();
        img.sprite = focusSprite;
        img.raycastTarget = false;
        ring_ = Ref<Object>(r);
    }
    Object& r = *ring_;
    if (!f) {
        r.setActive(false);
        return;
    }
    Object& target = f->object();
    if (r.transform().parent() != &target.transform()) r.transform().setParent(&target.transform(), false);
    r.transform().setAsLastSibling();
    r.transform().setLocalPosition({});
    auto* rect = r.get<UiRect>();
    auto* tr = target.get<UiRect>();
    Vec2 size = tr ? tr->size : Vec2{100, 100};
    rect->size = {size.x + 2 * ringMargin, size.y + 2 * ringMargin};
    r.setActive(true);
}

void MenuNavigator::move(Nav d) {
    Object* s = scope();
    if (!s) return;
    std::vector<Behaviour*> all = candidates(*s);
    if (all.empty()) return;
    Behaviour* from = focused();
    if (!from) {
        focus(all.front());
        return;
    }
    Box a = boxOf(from->object());
    Behaviour* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Behaviour* b : all) {
        if (b == from) continue;
        Box c = boxOf(b->object());
        float dx = c.x - a.x, dy = c.y - a.y;
        float along = d == Nav::Right ? dx : d == Nav::Left ? -dx : d == Nav::Up ? dy : -dy;
        float across = d == Nav::Right || d == Nav::Left ? std::fabs(dy) : std::fabs(dx);
        if (along <= 1) continue;
        float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    if (best) focus(best);
}

void MenuNavigator::accept() {
    Behaviour* f = focused();
    if (auto* b = dynamic_cast<Button*>(f)) {
        b->press();
        b->release();
        b->click();
    } else if (auto* t = dynamic_cast<Toggle*>(f)) {
        t->toggle();
    }
}

void MenuNavigator::back() {
    Object* s = scope();
    if (!s) return;
    for (Behaviour* b : candidates(*s))
        if (auto* button = dynamic_cast<Button*>(b); button && isClose(button->object())) {
            button->click();
            return;
        }
}

void MenuNavigator::update() {
    Object* s = scope();
    if (lastScope_.get() != s) {
        lastScope_ = Ref<Object>(s);
        focus_.reset();
    }
    bool pressed = false;
    for (Nav d : {Nav::Up, Nav::Down, Nav::Left, Nav::Right, Nav::Accept, Nav::Back}) pressed |= input::navPressed(d);
    if (!pressed && !inUse_) return;
    // A layer opened or closed, or the focused button went away: the focus starts again at the first one.
    const bool fresh = !focused();
    if (fresh && s) {
        auto all = candidates(*s);
        focus_ = all.empty() ? Ref<Behaviour>() : Ref<Behaviour>(all.front());
    }
    // The first key only shows the ring.
    if (inUse_ || !fresh) {
        for (Nav d : {Nav::Up, Nav::Down, Nav::Left, Nav::Right})
            if (input::navPressed(d)) move(d);
        if (input::navPressed(Nav::Accept)) accept();
        if (input::navPressed(Nav::Back)) back();
    }
    inUse_ = true;
    placeRing();
}

}  // namespace ff
