/*
 * Loads the menu or closes the gate by memory size, and separately swaps two splash panels on a
 * timer.
 */
#include "menus/SplashScript.h"

#include "platform/device.h"
#include "platform/input.h"

namespace ff {

void SplashScript::awake() {
    if (device().systemMemoryMB() >= kMinMemoryMB) {
        world().loadScene("MainMenu");
        return;
    }
    // Set only below the limit (1048 closes the gate, 1049 does not), so a tap while the menu
    // loads does not quit.
    gateClosed_ = true;
}

void SplashScript::update() {
    if (gateClosed_ && input::pointerDown()) device().quit();
}

Routine SplashScreen::swap() {
    co_await wait(1.0f);
    if (panel1) panel1->setActive(false);
    if (panel2) panel2->setActive(true);
}

}  // namespace ff
