/*
 * Asks the overlay for one button per quality name; the name's index is the level passed to the
 * device.
 */
#include "menus/GraphicsQualitySetting.h"

#include <vector>

#include "platform/device.h"

namespace ff {

void GraphicsQualitySetting::onGui() {
    if (!overlayButton) return;
    std::vector<std::string> names = device().qualityNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (overlayButton(names[i])) device().setQualityLevel(static_cast<int>(i));
}

}  // namespace ff
