#include "menus/CharacterDisplay.h"

#include <string>

#include "platform/log.h"

namespace ff {

void CharacterDisplay::onEnable() {
    int s = skinToShow();
    if (_playerSkins && (s < 0 || s >= _playerSkins->count())) {
        // A saved number the catalogue lacks (an old save, a bad --set): wear the first skin.
        log::message("Skin " + std::to_string(s) + " is not in the catalogue; '" + object().name() + "' wears skin 0");
        s = 0;
    }
    PlayerSel = s;
    RigRenderer* rig = playerBody.get();
    if (!rig) return;
    rig->skin = s;
    if (_playerSkins) rig->parts = _playerSkins->playerOutfits[static_cast<size_t>(s)]._playerBodyparts;
}

}  // namespace ff
