// The skin catalogue: the index in playerOutfits is the skin number everywhere ("Skin" + n,
// "SelectedSkin", a character display's PlayerSel).
#pragma once

#include <vector>

#include "menus/PlayerOutfits.h"

namespace ff {

struct PlayerSkins {
    std::vector<PlayerOutfits> playerOutfits;
    int count() const { return static_cast<int>(playerOutfits.size()); }
};

}  // namespace ff
