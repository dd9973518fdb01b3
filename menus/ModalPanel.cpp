#include "menus/ModalPanel.h"

#include <string_view>

namespace ff {

namespace {

uint64_t gOpenings = 0;

bool usable(const Button* b) { return b && b->isActiveAndEnabled() && b->interactable; }

bool isCloseName(std::string_view n) { return n.size() >= 8 && n.substr(n.size() - 8) == "CloseBtn"; }

}  // namespace

void ModalPanel::onEnable() { openedAt_ = ++gOpenings; }

ModalPanel* ModalPanel::top(World& world) {
    ModalPanel* best = nullptr;
    for (ModalPanel* p : world.findObjectsOfType<ModalPanel>())
        if (p->enabled() && (!best || p->openedAt_ > best->openedAt_)) best = p;
    return best;
}

Button* ModalPanel::backButton() {
    if (Button* b = back.get(); usable(b)) return b;
    for (Button* b : object().getAllInChildren<Button>())
        if (usable(b) && isCloseName(b->object().name())) return b;
    return nullptr;
}

}  // namespace ff
