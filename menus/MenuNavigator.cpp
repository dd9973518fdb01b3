#include "menus/MenuNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "menus/ModalPanel.h"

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

bool isCloseName(const Object& o) {
    std::string_view n = o.name();
    return n.size() >= 8 && n.substr(n.size() - 8) == "CloseBtn";
}

// The screen's back button: a panel's own, else a button named "...CloseBtn".
Button* backOf(Object& scope, const std::vector<Behaviour*>& all) {
    if (auto* panel = scope.get<ModalPanel>()) return panel->backButton();
    for (Behaviour* b : all)
        if (auto* button = dynamic_cast<Button*>(b); button && isCloseName(button->object())) return button;
    return nullptr;
}

}  // namespace

Object* MenuNavigator::scope() const {
    if (ModalPanel* top = ModalPanel::top(world())) return &top->object();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        if (Object* o = it->get(); o && o->activeInHierarchy()) return o;
    return nullptr;
}

std::vector<Behaviour*> MenuNavigator::candidates(Object& s) const {
    std::vector<Behaviour*> out;
    for (Behaviour* b : s.getAllInChildren<Behaviour>())
        if (dynamic_cast<Button*>(b) || dynamic_cast<Toggle*>(b))
            if (usable(b)) out.push_back(b);
    if (Button* back = backOf(s, out))
        std::stable_partition(out.begin(), out.end(), [back](Behaviour* b) { return b != back; });
    return out;
}

Behaviour* MenuNavigator::firstOf(Object& s) const {
    if (auto* panel = s.get<ModalPanel>(); panel && usable(panel->first.get())) return panel->first.get();
    auto all = candidates(s);
    return all.empty() ? nullptr : all.front();
}

Behaviour* MenuNavigator::focused() const {
    Behaviour* f = focus_.get();
    return usable(f) ? f : nullptr;
}

void MenuNavigator::focus(Behaviour* target) {
    focus_ = Ref<Behaviour>(target);
    placeRing();
}

bool MenuNavigator::ringWanted() const {
    Object* s = lastScope_.get();
    return inUse_ || (s && s->get<ModalPanel>());
}

void MenuNavigator::placeRing() {
    Behaviour* f = focused();
    if (!ring_) {
        if (!f || !ringWanted()) return;
        Object& r = world().createObject("NavFocus");
        r.add<UiRect>();
        auto& img = r.add<Image>();
        img.sprite = focusSprite;
        img.raycastTarget = false;
        ring_ = Ref<Object>(r);
    }
    Object& r = *ring_;
    if (!f || !ringWanted()) {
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

// The top screen changed: keep the focus of the one left behind, and start the new one where it was left
// (a screen coming back from under a panel) or, on a panel, on its first button.
void MenuNavigator::enter(Object* s) {
    std::erase_if(leftFocus_, [](const auto& e) { return !e.first || !e.second; });
    if (Object* old = lastScope_.get(); old && focused()) {
        std::erase_if(leftFocus_, [old](const auto& e) { return e.first.get() == old; });
        leftFocus_.emplace_back(Ref<Object>(*old), focus_);
    }
    lastScope_ = Ref<Object>(s);
    focus_.reset();
    if (!s) return;
    for (auto it = leftFocus_.begin(); it != leftFocus_.end(); ++it)
        if (it->first.get() == s) {
            if (usable(it->second.get())) focus_ = it->second;
            leftFocus_.erase(it);
            break;
        }
    if (!focus_ && s->get<ModalPanel>()) focus_ = Ref<Behaviour>(firstOf(*s));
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
    if (Button* b = backOf(*s, candidates(*s))) b->click();
}

void MenuNavigator::update() {
    Object* s = scope();
    // A screen that came up in this frame does not take its keys: they were meant for the one before
    // (the Esc whose release pressed a pause button must not close the pause at once).
    if (lastScope_.get() != s) {
        enter(s);
        placeRing();
        return;
    }
    bool pressed = false;
    for (Nav d : {Nav::Up, Nav::Down, Nav::Left, Nav::Right, Nav::Accept, Nav::Back}) pressed |= input::navPressed(d);
    if (!pressed) return;
    // A screen with no focus yet (or whose focused button went away) starts at its first button; on a
    // layer the first key only shows where that is. Esc always goes back.
    const bool fresh = !focused();
    if (fresh && s) focus_ = Ref<Behaviour>(firstOf(*s));
    if (inUse_ || !fresh) {
        for (Nav d : {Nav::Up, Nav::Down, Nav::Left, Nav::Right})
            if (input::navPressed(d)) move(d);
        if (input::navPressed(Nav::Accept)) accept();
    }
    if (input::navPressed(Nav::Back)) back();
    inUse_ = true;
    placeRing();
}

}  // namespace ff
