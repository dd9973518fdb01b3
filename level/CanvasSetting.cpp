#include "level/CanvasSetting.h"

#include <cfenv>
#include <cmath>

#include "platform/device.h"

namespace ff {

namespace {
constexpr double kWide = 1.9;  // from this ratio on, the layout follows the screen's height
constexpr float kOverlayAfter = 0.8f;
}  // namespace

double CanvasSetting::roundedAspect(int width, int height) {
    if (height <= 0) return 1;
    // Halves to even on the exact ratio: nearbyint follows the default round-to-nearest-even mode.
    const double hundredths = static_cast<double>(width) * 100.0 / static_cast<double>(height);
    return std::nearbyint(hundredths) / 100.0;
}

void CanvasSetting::start() {
    Canvas* c = object().get<Canvas>();
    can = Ref<Canvas>(c);
    CanSca = Ref<Canvas>(c);
    if (!c) return;
    c->renderMode = CanvasMode::CameraSpace;
    if (object().name() == "ControllerCanvas") startRoutine(delayfor());
    const double ratio = roundedAspect(device().screenWidth(), device().screenHeight());
    c->matchWidthOrHeight = std::round(ratio * 100) >= std::round(kWide * 100) ? 1.0f : 0.0f;
}

Routine CanvasSetting::delayfor() {
    co_await wait(kOverlayAfter);
    if (Canvas* c = can.get()) c->renderMode = CanvasMode::ScreenOverlay;
}

}  // namespace ff
