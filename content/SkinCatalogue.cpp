/*
 * Builds the list of outfits from picture paths and holds the price list beside it.
 */
#include "content/SkinCatalogue.h"

namespace ff {

namespace {
// Prices are listed per skin, so skinPrices needs as many entries as this.
constexpr int kSkins = 8;
// The fighter rig's parts in order; back and front limbs share one picture.
constexpr const char* kPartPictures[] = {"upper_arm", "forearm", "thigh", "shin",      "thigh",
                                         "shin",      "torso",   "head",  "upper_arm", "forearm"};
}  // namespace

std::vector<Sprite> fighterBodyParts(int skin) {
    std::vector<Sprite> parts;
    // Skin 3 starts with "fighter/3/upper_arm"; the order must stay that of the rig.
    for (const char* p : kPartPictures) parts.push_back(Sprite{"fighter/" + std::to_string(skin) + "/" + p});
    return parts;
}

const PlayerSkins& fighterSkinCatalogue() {
    // Built on the first call and shared afterwards, so callers can keep the reference.
    static const PlayerSkins catalogue = [] {
        PlayerSkins c;
        for (int s = 0; s < kSkins; ++s) c.playerOutfits.push_back(PlayerOutfits{fighterBodyParts(s)});
        return c;
    }();
    return catalogue;
}

const std::vector<int>& skinPrices() {
    static const std::vector<int> prices{0, 300, 500, 800, 1000, 1500, 2000, 3000};
    return prices;
}

}  // namespace ff
