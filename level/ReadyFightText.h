// The level's opening banner: the level's number picture (or the boss picture) flashes with a spark,
// then the fight picture; a boss level then shows the boss's health bar. It runs once and switches
// its own object off.
#pragma once

#include <vector>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class ReadyFightText : public Behaviour {
public:
    Ref<ParticleSystem> spark;
    Ref<Object> text1;              // shows the level or boss picture (its Image)
    Ref<Object> text2;              // the fight picture
    std::vector<Sprite> levelText;  // indexed by the level number itself (entry 0 unused)
    Sprite bossText;
    bool isbossLevel = false;
    Ref<Object> bosshealthbar;

    ReadyFightText() { setHooks(0); }
    void start() override { startRoutine(banner()); }

private:
    Routine banner();
};

}  // namespace ff
