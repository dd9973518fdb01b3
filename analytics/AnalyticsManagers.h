// The analytics manager objects that every scene holds: "Analytics" (the game-analytics manager with
// the app-measurement start-up) and "AMAnalytics" (app metrics). The first of each in a run survives
// scene loads; the copies later scenes bring destroy themselves at creation.
// Call it first in a scene builder: the managers must be created before the behaviours that report
// at creation (the main menu's first visit, a level's first game) and before the main menu's first-run
// step writes "First", which is how a new player is recognised.
#pragma once

#include "platform/scene.h"

namespace ff {
void addAnalyticsManagers(World& w);
}  // namespace ff
