#include "menus/MusicManager.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void MusicManager::checkMusic() {
    auto* source = object().get<AudioSource>();
    if (!source) {
        log::message("MusicManager on '" + object().name() + "': no audio source with the music");
        return;
    }
    int music = prefs().getInt(keys::Music);
    if (music == 0) {
        source->play();  // from the beginning, also when it is already playing
    } else if (music == 1) {
        source->stop();
    }
}

}  // namespace ff
