// A fighter's sound player: its own numbered clips, all played through one audio source, each only
// while the saved "Sound" is 0 (read at every play, so the settings switch applies at once).
//
// _clips by index; the same index means a different sound on the player and on an enemy:
//   index  player                      enemy
//     0    jump and air jump           death
//     1    landing                     -
//     2    gun shot                    hit by a melee attack
//     3    death                       hit by an arrow
//     4    hurt                        -
//     5    running step (runingSound)  -
//     6    bow shot                    -
// punchClips: [0] punch (also the dash), [1] first kick, [2] second kick.
// swordClips: [0] to [2], the three sword swings.
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"

namespace ff {

class PlayerSoundsManager : public Behaviour {
public:
    PlayerSoundsManager() { setHooks(0); }

    // Scene data.
    std::vector<AudioClip> _clips;
    std::vector<AudioClip> punchClips;
    std::vector<AudioClip> swordClips;
    // Plays every clip of this fighter; its playing state tells the health component whether the
    // fighter is still making a sound. Unset: the AudioSource on this object.
    Ref<AudioSource> sound;

    // Each plays its clip once, overlapping whatever the source is playing, if "Sound" reads 0.
    void playerSound(int num);
    void playerSoundpunch(int num);
    void playerSoundSword(int num);
    void runingSound();  // _clips[5]

    void awake() override;

private:
    void playFrom(const std::vector<AudioClip>& table, const char* tableName, int num);
};

}  // namespace ff
