// Keyboard and gamepad use of a menu (input::Nav): the arrows or d-pad move a focus ring between the
// buttons and switches of the frontmost open layer, Enter or A presses the focused one, Esc or B presses
// that layer's close button (an object named "CloseBtn" or ending in "CloseBtn"). The ring shows from the
// first navigation on; a pointer user never sees it.
//
// Layers are scene data, back to front: the first is the menu's home screen; the frontmost active one
// takes the keys. Directions are judged on the interface's reference layout (UiRect anchors and offsets).
#pragma once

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

    Object* scope() const;          // the frontmost active layer
    Behaviour* focused() const;     // a Button or a Toggle, or nullptr
    void focus(Behaviour* target);  // puts the ring on it
    void move(Nav direction);
    void accept();
    void back();

    void update() override;

private:
    std::vector<Behaviour*> candidates(Object& scope) const;
    void placeRing();
    Ref<Behaviour> focus_;
    Ref<Object> ring_;
    Ref<Object> lastScope_;
    bool inUse_ = false;  // a key or pad has been used: the ring shows
};

}  // namespace ff
