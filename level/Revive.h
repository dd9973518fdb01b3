// The revive offer's countdown: from 5, one step per call of decrease (the countdown's animation calls
// it); reaching 0 declines the offer, once.
#pragma once

#include <cstdint>

#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class RevivePanelScript;

class Revive : public Behaviour {
public:
    int32_t TimeCount = 5;
    Ref<Text> counterText;
    Ref<RevivePanelScript> revivePanel;

    Revive() { setHooks(0); }
    void onEnable() override { TimeCount = 5; }
    void decrease();
    void RevivePlayer();  // a new player at the checkpoint

    FF_METHODS(FF_METHOD(Revive, decrease), FF_METHOD(Revive, RevivePlayer))
};

}  // namespace ff
