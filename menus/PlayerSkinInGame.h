// A character offered as a pickup in a level: wears its own PlayerSel (scene data).
#pragma once

#include "menus/CharacterDisplay.h"

namespace ff {

class PlayerSkinInGame : public CharacterDisplay {
protected:
    int skinToShow() const override { return PlayerSel; }
};

}  // namespace ff
