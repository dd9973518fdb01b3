// The in-level pause: while its panel is open the game's clock stands still (time scale 0), so the
// fight, the timers and the routines wait; closing it gives the clock back. A hit-stop that ends while
// the game is paused does not start the clock again: the panel holds it at 0 until it closes.
// Lives on the panel's root object, which starts hidden.
// Calling context: main thread.
#pragma once

#include "platform/scene.h"

namespace ff {

class PausePanel : public Behaviour {
public:
    PausePanel() { setHooks(kLateUpdate); }

    void Pause();   // the pause button (or Esc): opens the panel
    void Resume();  // the resume button (or Esc again): closes it
    bool paused() const { return holding_; }

    void onEnable() override;
    void lateUpdate() override;
    void onDisable() override;

    FF_METHODS(FF_METHOD(PausePanel, Pause), FF_METHOD(PausePanel, Resume))

private:
    float heldScale_ = 1;  // the clock's rate to give back
    bool holding_ = false;
};

}  // namespace ff
