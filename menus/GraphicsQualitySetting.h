// The developer overlay's quality switcher: one button per graphics quality level, top to bottom,
// labelled with the level's name; pressing button i selects level i at once.
#pragma once

#include <functional>
#include <string>

#include "platform/scene.h"

namespace ff {

class GraphicsQualitySetting : public Behaviour {
public:
    // The overlay's button, installed by the front end (its immediate-mode toolkit): draws a button
    // with this label under the previous one and returns true on the frame it is pressed. Unset (tests,
    // headless runs), the switcher draws nothing.
    static inline std::function<bool(const std::string& label)> overlayButton;

    GraphicsQualitySetting() { setHooks(kGui); }

    // Each time the overlay is drawn.
    void onGui() override;
};

}  // namespace ff
