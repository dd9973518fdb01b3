// The main menu's shop panel around the upgrade panel: the balance on opening, the click, and the close
// button that keeps the menu's big banner hidden.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class ShopScript : public Behaviour {
public:
    static inline Ref<ShopScript> instance;
    Ref<Text> _mainCointext;

    ShopScript() { setHooks(0); }

    void playClickSound();
    void cross();

    void awake() override { instance = Ref<ShopScript>(this); }
    void onEnable() override;

    FF_METHODS(FF_METHOD(ShopScript, playClickSound), FF_METHOD(ShopScript, cross))
};

}  // namespace ff
