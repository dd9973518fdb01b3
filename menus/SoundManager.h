// The scene's numbered interface and game clips, played for every other behaviour while the saved
// "Sound" is 0. One per scene; the one created last is the one everybody plays through.
//
// Clip numbers (index into _clips), with the synthesised clip each defaults to:
//    0 level_start   a level is started from the menus; a boss level chosen; the locked-boss pop-up
//    1 next_level    the in-level next-level button
//    2 ui_click      any interface button (menus, panels, settings switches, privacy, declines, ...)
//    3 lose          the defeat panel; a skill-bar step in the menu
//    4 victory       the win panel; a skill level-up in the menu
//    5 checkpoint    a checkpoint is reached
//    6 coin          a coin is collected
//    7 coin_throw    a coin is thrown out by an emitter
//    8 door          the exit door is passed
//    9 item_granted  an item is granted (free pickup or video reward)
//   10 pickup        a pickup is touched
//   11 chest_open    a chest is opened
//   12 heart         a heart or revive reward after a video
//   13 level_text    the level's start text
//   14 explosion     the exploding enemy explodes
#pragma once

#include <vector>

#include "platform/audio.h"
#include "platform/scene.h"

namespace ff {

class SoundManager : public Behaviour {
public:
    // The sound manager created last (replaced by each scene's own when it is created).
    static inline Ref<SoundManager> instance;

    // Scene data.
    std::vector<AudioClip> _clips;  // the numbered clips above (the scene's clip table)
    Ref<AudioSource> sound;         // plays the clips; unset: the one on this object

    SoundManager() { setHooks(0); }

    // Plays clip num once, overlapping whatever is playing, if "Sound" reads 0 (read on every call).
    void playerSound(int num);
    // Reads "Vibrate" and does nothing else: the game has no vibration.
    void vibration();

    // Plays through the current instance, if there is one: the call every other behaviour makes.
    static void play(int num);

    void awake() override;

    FF_METHODS(FF_METHOD_INT(SoundManager, playerSound), FF_METHOD(SoundManager, vibration))
};

}  // namespace ff
