// Plays one shot sound each time its object is switched on (muzzle flashes and the like are pooled
// objects that are shown per shot).
#pragma once

#include "platform/audio.h"
#include "platform/scene.h"

namespace ff {

class ForShotSounds : public Behaviour {
public:
    ForShotSounds() { setHooks(0); }
    AudioClip clip;  // scene data; plays through the AudioSource on this object

    // Plays clip once if "Sound" reads 0.
    void onEnable() override;
};

}  // namespace ff
