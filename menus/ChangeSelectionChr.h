// The skin panel's preview figure: wears the skin being previewed (SelectionPanelScript::PlayerSels).
#pragma once

#include "menus/CharacterDisplay.h"

namespace ff {

class ChangeSelectionChr : public CharacterDisplay {
protected:
    int skinToShow() const override;
};

}  // namespace ff
