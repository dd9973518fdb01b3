/*
 * Picks the source of the skin number that CharacterDisplay::onEnable then applies.
 */
#include "menus/ChangeCharacter.h"

#include "platform/prefs.h"
#include "player/Player.h"
#include "progress/SaveKeys.h"

namespace ff {

int ChangeCharacter::skinToShow() const {
    return _isplayerIngame ? Player::_skinSelectedNum : prefs().getInt(keys::SelectedSkin);
}

}  // namespace ff
