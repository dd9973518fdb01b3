// The scene's background music: the audio source on this object, played while the saved "Music" is 0.
// "Music" is applied when this becomes enabled and when the settings switch changes it; nothing else
// starts or stops the music, so the source must not play on awake.
#pragma once

#include "platform/audio.h"
#include "platform/scene.h"

namespace ff {

class MusicManager : public Behaviour {
public:
    MusicManager() { setHooks(0); }

    // "Music" 0: play the music from its start; 1: stop it; any other value: leave it as it is.
    void checkMusic();

    void onEnable() override { checkMusic(); }

    FF_METHODS(FF_METHOD(MusicManager, checkMusic))
};

}  // namespace ff
