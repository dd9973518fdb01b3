// Pieces every main-menu panel is made of: a caption button, a full-screen modal with its dimmed
// backdrop, frame, title and close button, and the notice that answers an unavailable video.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace ff::menu {

inline constexpr Color kInk{0.16f, 0.12f, 0.10f, 1};
inline constexpr Color kWhite{1, 1, 1, 1};

// A wide button ("ui/btn_<colour>") with a white caption that fits inside it.
Object& captionButton(World& w, const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                      const std::string& colour, const std::string& caption, float fontSize,
                      std::function<void()> onClick);

struct Modal {
    Object* root = nullptr;   // full screen, hidden, a ModalPanel; show it to open the panel
    Object* frame = nullptr;  // the panel picture; content goes in here
    Object* close = nullptr;  // the close button, named <name>CloseBtn
};
// `onClose` runs before the panel hides (banner and sound handlers).
Modal modal(World& w, const std::string& name, Transform* parent, Vec2 frameSize, const std::string& title,
            std::function<void()> onClose = {});

// A panel's root over the whole screen, drawn as the dim layer: pointers stop at it, so nothing behind
// the panel answers. Its ModalPanel's back button is set by the caller.
Object& dimmedRoot(World& w, const std::string& name, Transform* parent);

// The notice itself, on top of everything in `parent`.
Object& buildNoVideoNotice(World& w, Transform* parent);

}  // namespace ff::menu
