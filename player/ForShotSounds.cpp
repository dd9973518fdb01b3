/*
 * A nonzero "Sound" returns before the AudioSource is looked up, so a missing source is logged
 * only when the clip would have played.
 */
#include "player/ForShotSounds.h"

#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void ForShotSounds::onEnable() {
    if (prefs().getInt(keys::Sound) != 0) return;
    if (auto* source = object().get<AudioSource>())
        source->playOneShot(clip);
    else
        log::message("ForShotSounds on '" + object().name() + "': no AudioSource on the object to play '" + clip.name +
                     "'");
}

}  // namespace ff
