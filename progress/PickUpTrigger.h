// A pickup's trigger, on a child of the visible pickup. Its tag tells the kind: "SwordPick",
// "ArrowPick", "GunPick", "HeartPick" or "GetPlayer" (another character to play as). A free pickup takes
// effect when the player walks in; a paid one stops the player and opens the offer pop-up with the
// kind's flag, and the video's reward (or the decline) finishes it. Either way the pickup is hidden:
// it works once.
#pragma once

#include <cstdint>

#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class PlayerSkinInGame;

class PickUpTrigger : public Behaviour {
public:
    PickUpTrigger() { setHooks(0); }

    // Scene data.
    bool IsFree = false;                   // true: applied at once; false: offered for a video
    int32_t getNum = 0;                    // "GetPlayer": the skin number of the offered character
    Ref<PlayerSkinInGame> _playerSkinNum;  // "GetPlayer": the figure that shows the offered character
    Ref<Object> videoIcon;                 // the video badge, shown while the pickup is not free

    void start() override;
    void onTriggerEnter2D(Collider2D& other) override;

private:
    Object& visible() const;  // the pickup the player sees: the trigger's parent
};

}  // namespace ff
