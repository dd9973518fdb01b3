// A fighter's own numbered clips (jump, land, punches, sword swings, hurt ...), played only while the
// saved "Sound" is 0.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"

namespace ff {

class PlayerSoundsManager : public Behaviour {
public:
    PlayerSoundsManager() { setHooks(0); }
    std::vector<AudioClip> sounds;       // general clips: 0 jump, 1 land, 2 hurt, ...
    std::vector<AudioClip> punchSounds;  // unarmed combo and dash
    std::vector<AudioClip> swordSounds;
    Ref<AudioSource> source;

    void playerSound(int n);
    void playerSoundpunch(int n);
    void playerSoundSword(int n);

private:
    void playFrom(const std::vector<AudioClip>& list, int n);
};

}  // namespace ff
