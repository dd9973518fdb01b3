// The ad objects of the scenes. The managers that live for the whole run are made by the first scene
// of the run; later scenes' copies destroy themselves (AdsIds, AdsManager) or are not made (the
// primary network, the connectivity checker, app-open ads and the direct rewarded path, on one object).
// Unit identifiers and the SDK key here are the test values of this build.
#pragma once

#include "platform/scene.h"

namespace ff {
void addAdManagers(World& w);
// The level's interstitial caller (level ends, leaving for the menu).
void addLevelAdCaller(World& w);
}  // namespace ff
