// How a level run ended, read from the scene each frame: the win or the lose panel opening, the game
// time then, the kills and the coins the panel credits. `line()` is the one-line summary the level
// checker reads: "level Level3: win, 41.20 s, kills 5/5, coins 12, frames 2472".
#pragma once

#include <string>

#include "platform/scene.h"

namespace ff {

class LevelOutcome {
public:
    // Call after each frame; true once an end panel has opened (the first one counts).
    bool watch(World& world);
    bool ended() const { return !result_.empty(); }
    // The summary; a run that stopped before either panel is "unfinished", with the figures at the stop.
    std::string line(World& world, long frames) const;

private:
    std::string scene_, result_;
    double seconds_ = 0;
    int kills_ = 0, enemies_ = 0, coins_ = 0;
};

}  // namespace ff
