// The game's clip tables: which synthesised clip each numbered sound of a behaviour plays. Index i of a
// list is sound i of that table; the clip names are those the synthesiser makes (engine/audio).
#pragma once

#include <string>
#include <vector>

#include "platform/audio.h"

namespace ff {

std::vector<std::string> soundManagerClipNames();  // the 15 numbered interface and game clips
std::vector<std::string> playerClipNames();        // player sounds 0..6 (jump ... bow shot)
std::vector<std::string> punchClipNames();         // punch, first kick, second kick
std::vector<std::string> swordClipNames();         // the three sword swings
std::vector<std::string> enemyClipNames();         // enemy sounds 0..3 (index 1 unused: empty)

// A table as the clips a behaviour holds.
std::vector<AudioClip> clipsNamed(const std::vector<std::string>& names);

}  // namespace ff
