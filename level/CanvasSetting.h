// Sets up an interface canvas for the screen at start: in front of the main camera, matched to the
// screen's height on wide screens (aspect ratio 1.9 or more, rounded to 2 decimals) and to its width
// otherwise. The on-screen controls' canvas goes back to an overlay 0.8 s later.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class CanvasSetting : public Behaviour {
public:
    Ref<Canvas> can;
    Ref<Canvas> CanSca;  // the canvas's scaler (its width-or-height match)

    CanvasSetting() { setHooks(0); }
    void start() override;
    // The aspect ratio width / height rounded to 2 decimals, halves to even; 1 for a screen of no height.
    static double roundedAspect(int width, int height);

private:
    Routine delayfor();
};

}  // namespace ff
