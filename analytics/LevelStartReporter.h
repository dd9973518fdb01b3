// A level's start reports, for level scenes that have no level manager yet: the install's first level
// start ("FirstTimeEvent" / "GamePlay", once, guarded by "FirstGame") at creation, then before the first
// frame the progression start ("LevelStart", scene name) and the app-metrics "LevelStart" keyed by the
// scene name. A scene holds it on one object, after the analytics managers; the level manager takes
// these reports over when it arrives, and then this goes from the scene.
#pragma once

#include "platform/scene.h"

namespace ff {

class LevelStartReporter : public Behaviour {
public:
    LevelStartReporter() { setHooks(0); }

    void awake() override;
    void start() override;
};

}  // namespace ff
