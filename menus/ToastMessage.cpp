/*
 * Each activation starts a timed hide, so show() only has to switch the object on afresh.
 */
#include "menus/ToastMessage.h"

namespace ff {

void ToastMessage::show(const std::string& text) {
    if (label) label->text = text;
    if (object().activeSelf()) object().setActive(false);  // restarts the wait
    object().setActive(true);
}

Routine ToastMessage::hideLater() {
    co_await wait(seconds);
    object().setActive(false);
}

}  // namespace ff
