// The level's exit door, the only way to win: once every enemy is dead, the player walking in advances
// the saved progress (ordinary levels only), plays the victory and opens the win panel 1.2 s later. The
// door fires once. It also holds the level's win and lose panels, which other behaviours open.
#pragma once

#include "platform/physics2d.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class FinishingDoorScript : public Behaviour {
public:
    // The level's door, set when it is created.
    static inline Ref<FinishingDoorScript> instance;

    Ref<SpriteRenderer> doorOpenClossrender;  // the door's picture
    Sprite _doorOpen;                         // shown by the enemy count at the last kill
    Sprite _doorClose;                        // the scene's starting picture
    Ref<ParticleSystem> doorPart;             // played when the door opens
    Ref<Object> winPanel;
    Ref<Object> losePanel;  // shown by the player's health component 3 s after a confirmed loss
    Ref<Object> Player;     // the player that walked in
    Ref<Object> VictoryText;
    bool isBoss = false;  // a boss level advances no progress

    FinishingDoorScript() { setHooks(0); }
    void awake() override { instance = Ref<FinishingDoorScript>(this); }
    void onTriggerEnter2D(Collider2D& other) override;
    void youWin();

    FF_METHODS(FF_METHOD(FinishingDoorScript, youWin))

private:
    void advanceProgress();
    Routine delayforPanel();
};

}  // namespace ff
