#include "menus/ChangeCharacter.h"

#include "platform/prefs.h"
#include "player/Player.h"

namespace ff {

void ChangeCharacter::onEnable() {
    if (!rig) return;
    rig->skin = _isplayerIngame ? Player::_skinSelectedNum : prefs().getInt("SelectedSkin");
}

}  // namespace ff
