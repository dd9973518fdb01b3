// The fighter's skin catalogue (skins 0..7 of data/art: "fighter/<n>/<part>") with the shop's prices.
#pragma once

#include <string>
#include <vector>

#include "menus/PlayerSkins.h"

namespace ff {

const PlayerSkins& fighterSkinCatalogue();
// The body-part pictures of skin n in the fighter rig's part order (the manifest's "fighter/<n>" parts).
std::vector<Sprite> fighterBodyParts(int skin);
// The coin price of each skin on the skin panel; skin 0 is owned from the first run.
const std::vector<int>& skinPrices();

}  // namespace ff
