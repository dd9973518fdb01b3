/*
 * Plays numbered clips through one shared instance, which awake replaces. Other code calls the
 * static play, which does nothing without an instance; playerSound then checks the setting, the
 * number and the source in that order.
 */
#include "menus/SoundManager.h"

#include <string>

#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void SoundManager::awake() {
    instance = Ref<SoundManager>(this);
    if (!sound) sound = Ref<AudioSource>(object().get<AudioSource>());
}

void SoundManager::playerSound(int num) {
    // Tested first, so with sound off a wrong number or a missing source is not logged either.
    if (prefs().getInt(keys::Sound) != 0) return;
    // With 15 clips, 0 to 14 pass and 15 is logged and skipped.
    if (num < 0 || num >= static_cast<int>(_clips.size())) {
        log::message("SoundManager on '" + object().name() + "': no clip " + std::to_string(num) + " (has " +
                     std::to_string(_clips.size()) + ")");
        return;
    }
    if (!sound) {
        log::message("SoundManager on '" + object().name() + "': no audio source to play clip " + std::to_string(num));
        return;
    }
    sound->playOneShot(_clips[static_cast<size_t>(num)]);
}

void SoundManager::vibration() { (void)prefs().getInt(keys::Vibrate); }

void SoundManager::play(int num) {
    if (SoundManager* s = instance.get()) s->playerSound(num);
}

}  // namespace ff
