#include "player/PlayerSoundsManager.h"

#include "platform/prefs.h"

namespace ff {

void PlayerSoundsManager::playFrom(const std::vector<AudioClip>& list, int n) {
    if (prefs().getInt("Sound") != 0) return;
    if (n < 0 || n >= static_cast<int>(list.size())) return;
    if (source)
        source->playOneShot(list[static_cast<size_t>(n)]);
    else
        audio().playOnce(list[static_cast<size_t>(n)], 1.0f);
}

void PlayerSoundsManager::playerSound(int n) { playFrom(sounds, n); }
void PlayerSoundsManager::playerSoundpunch(int n) { playFrom(punchSounds, n); }
void PlayerSoundsManager::playerSoundSword(int n) { playFrom(swordSounds, n); }

}  // namespace ff
