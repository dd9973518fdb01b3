// The skin panel: one button per skin (owned ones lose their not-owned badges), a preview figure that
// wears whichever skin is tapped, and for an unowned skin its price with the coin and video unlocks.
// Tapping an owned skin chooses it ("SelectedSkin"); an unowned one is only previewed.
//
// A skin button's children: 0 the selection mark, 1 and 3 the not-owned badges, 2 a frame whose child 0
// shows the skin's icon. CoinsGb's child 0 carries the price text.
#pragma once

#include <vector>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class SelectionPanelScript : public Behaviour {
public:
    // Scene data.
    std::vector<Ref<Button>> skinSelBtn;  // in skin order, each the n-th sibling under its parent
    Ref<Object> CoinsGb;
    Ref<Object> watchVideoGb;
    std::vector<int> prices;
    std::vector<Sprite> skinSpr;
    Ref<Text> coinText;
    Ref<Object> Player;  // the preview figure, carrying ChangeSelectionChr

    std::vector<Ref<Object>> selImage;  // the selection marks, one per button, in skin order
    int BuyPrice = 0;                   // the skin on offer
    int getNum = 0;
    static inline int PlayerSels = 0;  // the skin being previewed

    SelectionPanelScript() { setHooks(0); }

    void skinSelection(int num);
    void coinBtn();
    void OnWatchVideo();
    void playClickSound();
    void crossbigban();
    void checkSkins();

    void onEnable() override;

    FF_METHODS(FF_METHOD_INT(SelectionPanelScript, skinSelection), FF_METHOD(SelectionPanelScript, coinBtn),
               FF_METHOD(SelectionPanelScript, OnWatchVideo), FF_METHOD(SelectionPanelScript, playClickSound),
               FF_METHOD(SelectionPanelScript, crossbigban))

private:
    void unlockOffered();
    void markOnly(int num);
};

}  // namespace ff
