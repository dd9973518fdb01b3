// What the three character displays share: when enabled, decide a skin number, keep it in PlayerSel and
// dress the figure in that skin's body-part pictures from the catalogue. The displays differ only in
// where the number comes from (skinToShow).
#pragma once

#include "menus/PlayerSkins.h"
#include "platform/render.h"
#include "platform/scene.h"

namespace ff {

class CharacterDisplay : public Behaviour {
public:
    Ref<RigRenderer> playerBody;                // the figure; its parts take the skin's pictures in order
    const PlayerSkins* _playerSkins = nullptr;  // the catalogue (static data); unset: the rig's own skins
    int PlayerSel = 0;                          // the skin shown

    CharacterDisplay() { setHooks(0); }

    void onEnable() override;

protected:
    virtual int skinToShow() const = 0;
};

}  // namespace ff
