// The main menu: first-run initialisation of the saved state, the balance, the start button with its
// "关卡 n" caption, and the guard that keeps the big banner hidden in the menu's first seconds.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class MainMenuManager : public Behaviour {
public:
    Ref<Text> CoinsText;
    Ref<Text> startBtnText;
    static inline Ref<MainMenuManager> instace;
    // True while the menu wants the big banner hidden; panels that show it clear it.
    static inline bool NeedToHideBigBanner = true;

    void startBtn();
    void playClickSound();
    void checkbigbanner();
    void coinUpdate(int unused);

    void awake() override;
    void onEnable() override;
    void start() override;

    FF_METHODS(FF_METHOD(MainMenuManager, startBtn), FF_METHOD(MainMenuManager, playClickSound),
               FF_METHOD(MainMenuManager, checkbigbanner), FF_METHOD_INT(MainMenuManager, coinUpdate))

private:
    Routine bigBannerGuard();
    Routine HideBigBannerRecursion();
};

}  // namespace ff
