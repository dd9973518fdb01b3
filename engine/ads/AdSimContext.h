// What the simulated networks share: the settings, the clock (seconds, advanced by the owner's tick)
// and the screen. One per run or per test.
#pragma once

#include "engine/ads/AdScreen.h"
#include "engine/ads/AdSimSettings.h"

namespace ff {

struct AdSimContext {
    AdSimSettings settings;
    double now = 0;
    AdScreen screen;
    int impressions = 0;  // picks the serving network in turn

    const std::string& nextServingNetwork() {
        static const std::string kDefault = "AdMob";
        if (settings.servingNetworks.empty()) return kDefault;
        return settings.servingNetworks[static_cast<size_t>(impressions++) % settings.servingNetworks.size()];
    }
};

}  // namespace ff
