// Marks a panel that takes the player's whole attention while it is open: a dim layer under it covers
// everything behind (content builds the dim as the panel's first picture), pointers and keys reach
// only its own controls, the keyboard and pad focus starts on its first button, and Esc or B press its
// back button. The most recently opened of the open panels is the top one.
// Calling context: main thread.
#pragma once

#include <cstdint>

#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class ModalPanel : public Behaviour {
public:
    // The button that Esc and B press: the panel's close, decline or back button. When empty, the first
    // usable button whose object's name ends in "CloseBtn".
    Ref<Button> back;
    // Where the keyboard and pad focus starts (a button or a switch). When empty, the first usable one in
    // tree order that is not the back button.
    Ref<Behaviour> first;

    ModalPanel() { setHooks(0); }
    ~ModalPanel() override;
    void onEnable() override;
    void onDisable() override;

    // Order of opening, for finding the top panel; 0 before the first opening.
    uint64_t openedAt() const { return openedAt_; }
    // The most recently opened panel of the world that is open, or nullptr. Asked every frame: it looks
    // only at the open panels, not at the world's objects.
    static ModalPanel* top(World& world);
    // The back button, if one is usable now.
    Button* backButton();

private:
    uint64_t openedAt_ = 0;
};

}  // namespace ff
