// The win and lose panels (the panel object's name, "WinPanel" or "LosePanel", picks the variant). Each
// time one opens it credits the coins picked up since the last end panel, 10 balance coins each, to
// "Coin", offers a video that adds twice that again, and shows the kills; the win panel also reports
// the win and captions the next-level button.
#pragma once

#include <cstdint>

#include "platform/animation.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class WinOrLoseScript : public Behaviour {
public:
    // Coins picked up since the last end panel; each coin collector adds 1 a coin, the panel clears it.
    static inline int32_t CoinsCollector = 0;

    Ref<Animator> playerAnima;   // the panel's figure
    Ref<Text> coinText;          // "+" and this level's reward
    Ref<Text> nextBtnText;       // "关卡 " and the saved "LevelComp"
    Ref<Text> mainCoinBarText;   // the saved coin total
    Ref<Text> enemiesCountText;  // "killed/total"
    Ref<Text> rewardedText;      // "+" and what the double-coins video adds
    int32_t coin = 0;            // this level's reward: CoinsCollector x 10
    Ref<Object> texts;           // shown when the panel opens
    Ref<Object> coinsAnima;      // the coin animation, shown when the panel opens

    WinOrLoseScript() { setHooks(0); }
    void onEnable() override;
    void win();
    void lose();
    void playClickSound();

    FF_METHODS(FF_METHOD(WinOrLoseScript, playClickSound))

private:
    Routine delay();
};

}  // namespace ff
