// A balance text beside an upgrade panel: on enabling it shows "Coin" and lets the panel choose between
// its buy and video buttons for that balance.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"
#include "progress/UpgradeSkillScript.h"

namespace ff {

class GameCoinText : public Behaviour {
public:
    Ref<Text> _mainCointext;
    Ref<UpgradeSkillScript> _updateText;

    GameCoinText() { setHooks(0); }

    void onEnable() override;
};

}  // namespace ff
