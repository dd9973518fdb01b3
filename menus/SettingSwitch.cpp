/*
 * Brings the toggle and its mark in line with the saved setting whenever the object is enabled.
 */
#include "menus/SettingSwitch.h"

#include "platform/prefs.h"
#include "platform/ui.h"

namespace ff {

void SettingSwitch::onEnable() {
    const bool off = prefs().getInt(key) == 1;
    if (auto* toggle = object().get<Toggle>()) toggle->setIsOn(off, false);
    if (Object* mark = offMark.get()) mark->setActive(off);
}

}  // namespace ff
