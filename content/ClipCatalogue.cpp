/*
 * Holds the fixed name lists behind each behaviour's numbered sounds, and clipsNamed() turns such
 * a list into clips in the same order. Position is the sound's number, so new names belong at the
 * end; inserting one earlier renumbers everything after it.
 */
#include "content/ClipCatalogue.h"

namespace ff {

std::vector<std::string> soundManagerClipNames() {
    return {"level_start", "next_level",   "ui_click", "lose",       "victory", "checkpoint", "coin",     "coin_throw",
            "door",        "item_granted", "pickup",   "chest_open", "heart",   "level_text", "explosion"};
}
std::vector<std::string> playerClipNames() {
    return {"jump", "land", "gun_shot", "player_death", "hurt", "step", "bow_release"};
}
std::vector<std::string> punchClipNames() { return {"punch", "kick", "kick2"}; }
std::vector<std::string> swordClipNames() { return {"sword_swing1", "sword_swing2", "sword_swing3"}; }
// The second entry keeps the place of sound 1, so enemy_hit stays 2 and arrow_hit stays 3.
std::vector<std::string> enemyClipNames() { return {"enemy_death", "", "enemy_hit", "arrow_hit"}; }

// No entry is skipped, so indexes in the result match those of the list.
std::vector<AudioClip> clipsNamed(const std::vector<std::string>& names) {
    std::vector<AudioClip> clips;
    clips.reserve(names.size());
    for (const std::string& n : names) clips.push_back(AudioClip{n});
    return clips;
}

}  // namespace ff
