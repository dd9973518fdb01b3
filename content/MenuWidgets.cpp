/*
 * Builds the shared widgets of the menu panels out of the primitives in build:: and leaves them
 * hidden where they are to be opened later. modal() is the centre: it makes root, dim layer,
 * frame, title and close button, ties the close button to the root's ModalPanel, hides the root
 * and returns pointers for the caller to fill and extend. Callers may replace the close button's
 * handler, but then take over the click sound and the hiding as well. The objects belong to the
 * world, and handlers hold checked handles to them.
 */
#include "content/MenuWidgets.h"

#include "content/Build.h"
#include "menus/ModalPanel.h"
#include "menus/SoundManager.h"
#include "menus/ToastMessage.h"

namespace ff::menu {

namespace {
constexpr int kClickClip = 2;
}

// `colour` is joined to "ui/btn_", so it must name an existing picture. The caption box follows
// from the size: a 260 by 90 button gives a box of 220 by 63, raised by 4.5. The width has to
// exceed the 40 kept free for the margins.
Object& captionButton(World& w, const std::string& name, Transform* parent, Vec2 anchor, Vec2 offset, Vec2 size,
                      const std::string& colour, const std::string& caption, float fontSize,
                      std::function<void()> onClick) {
    Object& b = build::button(w, name, parent, anchor, offset, size, "ui/btn_" + colour, std::move(onClick));
    // The picture's lip takes its bottom sixth; the caption sits on the face above it.
    build::text(w, name + "Text", &b.transform(), {0.5f, 0.5f}, {0, size.y * 0.05f}, {size.x - 40, size.y * 0.7f},
                caption, fontSize, kWhite);
    return b;
}

// Here the dim picture is on the root itself, while modal() puts it on a child. The root is left
// active, so a caller that wants it closed at first must hide it.
Object& dimmedRoot(World& w, const std::string& name, Transform* parent) {
    Object& root = build::object(w, name, parent);  // no rect: the whole screen
    root.add<Image>().sprite = Sprite{"ui/dim"};
    root.add<ModalPanel>();
    return root;
}

Modal modal(World& w, const std::string& name, Transform* parent, Vec2 frameSize, const std::string& title,
            std::function<void()> onClose) {
    Modal m;
    Object& root = build::object(w, name, parent);  // no rect: the whole screen
    m.root = &root;
    Object& dim = build::object(w, name + "Dim", &root.transform());
    dim.add<Image>().sprite = Sprite{"ui/dim"};
    Object& frame = build::panel(w, name + "Frame", &root.transform(), {0.5f, 0.5f}, {0, -10}, frameSize, "ui/panel");
    m.frame = &frame;
    // The frame's blue title band is its top 112 of 640 px.
    float band = frameSize.y * 112.0f / 640.0f;
    // A frame 600 high has a band of 105: the title box is 84 high, its centre 52.5 below the top
    // edge, with a font size of 57.75. The 260 taken off the width leaves 130 free on each side,
    // enough for the close button's 84 plus its 20 inset.
    build::text(w, name + "Title", &frame.transform(), {0.5f, 1}, {0, -band * 0.5f}, {frameSize.x - 260, band * 0.8f},
                title, band * 0.55f, kWhite);
    Ref<Object> self(root);
    Object& close = build::button(w, name + "CloseBtn", &frame.transform(), {1, 1}, {-20, -20}, {84, 84},
                                  "ui/btn_close", [self, onClose = std::move(onClose)] {
                                      SoundManager::play(kClickClip);
                                      // An empty std::function throws when called, hence the test.
                                      // The root is looked up only after this call, so the hiding
                                      // is skipped if the handler has removed the panel.
                                      if (onClose) onClose();
                                      if (Object* o = self.get()) o->setActive(false);
                                  });
    m.close = &close;
    root.add<ModalPanel>().back = Ref<Button>(close.get<Button>());
    // Hidden last, once its parts are in place. Scripts that callers add to the root afterwards
    // therefore join an inactive object.
    root.setActive(false);
    return m;
}

Object& buildNoVideoNotice(World& w, Transform* parent) {
    Object& n = build::panel(w, "NoVideoNotice", parent, {0.5f, 0}, {0, 110}, {520, 90}, "ui/counter_bg");
    Text& t =
        build::text(w, "NoVideoText", &n.transform(), {0.5f, 0.5f}, {0, 0}, {480, 70}, "暂时没有视频", 34, kWhite);
    auto& toast = n.add<ToastMessage>();
    toast.label = Ref<Text>(t);
    n.setActive(false);
    return n;
}

}  // namespace ff::menu
