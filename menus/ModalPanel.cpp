/*
 * Keeps one list of enabled panels for all worlds and finds the most recently opened one in a
 * given world. Enabling stamps a panel with a growing number and lists it; disabling or destroying
 * unlists it, so the raw pointers do not outlive their panels.
 */
#include "menus/ModalPanel.h"

#include <string_view>
#include <vector>

namespace ff {

namespace {

uint64_t gOpenings = 0;
std::vector<ModalPanel*> gOpen;  // enabled and active panels of every world

void forget(ModalPanel* p) { std::erase(gOpen, p); }

bool usable(const Button* b) { return b && b->isActiveAndEnabled() && b->interactable; }

// The length test comes first: on a shorter name size() - 8 would wrap round and substr would
// throw.
bool isCloseName(std::string_view n) { return n.size() >= 8 && n.substr(n.size() - 8) == "CloseBtn"; }

}  // namespace

ModalPanel::~ModalPanel() { forget(this); }

void ModalPanel::onEnable() {
    openedAt_ = ++gOpenings;
    // Dropping an earlier entry first keeps a panel listed at most once.
    forget(this);
    gOpen.push_back(this);
}

void ModalPanel::onDisable() { forget(this); }

ModalPanel* ModalPanel::top(World& world) {
    ModalPanel* best = nullptr;
    for (ModalPanel* p : gOpen)
        if (&p->world() == &world && p->isActiveAndEnabled() && !p->object().isDestroying() &&
            (!best || p->openedAt_ > best->openedAt_))
            best = p;
    return best;
}

Button* ModalPanel::backButton() {
    if (Button* b = back.get(); usable(b)) return b;
    for (Button* b : object().getAllInChildren<Button>())
        if (usable(b) && isCloseName(b->object().name())) return b;
    return nullptr;
}

}  // namespace ff
