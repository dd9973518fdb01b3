// Keyboard and gamepad use of a menu or a level's panels (input::Nav): the arrows or d-pad move a focus
// ring between the buttons and switches of the top screen, Enter or A presses the focused one, Esc or B
// presses that screen's back button.
//
// The top screen is the most recently opened ModalPanel that is open; with none open, the frontmost
// active entry of `layers` (scene data, back to front: the menu's home screen first; a level has none).
// An opened panel puts the focus on its first button at once and shows the ring, so a pointer user sees
// where the keys start; its back button comes last in the order. On a layer the ring shows from the
// first navigation key on (that key only shows it). Closing a panel gives the screen under it back the
// focus it had. Directions are judged on the interface's reference layout (UiRect anchors and offsets).
#pragma once

#include <utility>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class MenuNavigator : public Behaviour {
public:
    std::vector<Ref<Object>> layers;  // back to front
    Sprite focusSprite{"ui/focus_ring"};
    float ringMargin = 14;  // reference pixels around the focused button

    MenuNavigator() { setHooks(kUpdate); }

    Object* scope() const;          // the top screen, or nullptr
    Behaviour* focused() const;     // a Button or a Toggle, or nullptr
    void focus(Behaviour* target);  // puts the ring on it
    void move(Nav direction);
    void accept();
    void back();

    void update() override;

private:
    // The screen's buttons and switches in tree order, its back button last (the first is where the
    // focus starts).
    std::vector<Behaviour*> candidates(Object& scope) const;
    Behaviour* firstOf(Object& scope) const;  // where the focus starts, or nullptr
    void enter(Object* scope);
    bool ringWanted() const;
    void placeRing();
    Ref<Behaviour> focus_;
    Ref<Object> ring_;
    Ref<Object> lastScope_;
    std::vector<std::pair<Ref<Object>, Ref<Behaviour>>> leftFocus_;  // per screen under an open panel
    bool inUse_ = false;                                             // a key or pad has been used
};

}  // namespace ff
