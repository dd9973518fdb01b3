// The revive offer on the player: opening it brings the player's interface in front of the main camera;
// declining (or the countdown running out) confirms the loss.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class Player;
class PlayerHealth;

class RevivePanelScript : public Behaviour {
public:
    Ref<PlayerHealth> _playerHealth;
    Ref<Player> _player;            // kept for the scene's wiring; nothing here reads it
    bool isReviveBtnPress = false;  // set by the revive offer's preparation; nothing reads it
    Ref<Canvas> _playerCanvas;      // the player's interface canvas
    Ref<Object> rewardpopUp;

    RevivePanelScript() { setHooks(0); }
    void onEnable() override;
    void Cross();  // the decline button and the countdown's end

    FF_METHODS(FF_METHOD(RevivePanelScript, Cross))
};

}  // namespace ff
