#include "player/PlayerSoundsManager.h"

#include <string>

#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void PlayerSoundsManager::awake() {
    if (!sound) sound = Ref<AudioSource>(object().get<AudioSource>());
}

void PlayerSoundsManager::playFrom(const std::vector<AudioClip>& table, const char* tableName, int num) {
    if (prefs().getInt(keys::Sound) != 0) return;
    // Callers use fixed indices; a short table is a content mistake, reported instead of read past.
    if (num < 0 || num >= static_cast<int>(table.size())) {
        log::message("PlayerSoundsManager on '" + object().name() + "': no clip " + std::to_string(num) + " in " +
                     tableName + " (has " + std::to_string(table.size()) + ")");
        return;
    }
    const AudioClip& clip = table[static_cast<size_t>(num)];
    if (clip.empty()) return;  // an index this fighter has no sound for (an enemy's landing, say)
    if (AudioSource* s = sound.get())
        s->playOneShot(clip);
    else
        audio().playOnce(clip, 1.0f);
}

void PlayerSoundsManager::playerSound(int num) { playFrom(_clips, "_clips", num); }
void PlayerSoundsManager::playerSoundpunch(int num) { playFrom(punchClips, "punchClips", num); }
void PlayerSoundsManager::playerSoundSword(int num) { playFrom(swordClips, "swordClips", num); }
void PlayerSoundsManager::runingSound() { playerSound(5); }

}  // namespace ff
