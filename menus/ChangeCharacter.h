// Dresses the player and every figure that wears the chosen skin: the saved "SelectedSkin", or, while
// `_isplayerIngame`, the character taken from a pickup in this level (Player::_skinSelectedNum).
#pragma once

#include "menus/CharacterDisplay.h"

namespace ff {

class ChangeCharacter : public CharacterDisplay {
public:
    // True while the player wears a pickup's character; cleared by the main menu, the end of a level's
    // result panel and a declined pickup offer.
    static inline bool _isplayerIngame = false;

protected:
    int skinToShow() const override;
};

}  // namespace ff
