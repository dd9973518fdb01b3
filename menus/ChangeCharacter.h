// Applies the chosen skin to a figure when enabled. `_isplayerIngame` says whether the skin comes from a
// pickup in the level (Player::_skinSelectedNum) instead of the saved "SelectedSkin".
#pragma once

#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class ChangeCharacter : public Behaviour {
public:
    static inline bool _isplayerIngame = false;
    Ref<RigRenderer> rig;  // the figure to dress
    void onEnable() override;
};

}  // namespace ff
