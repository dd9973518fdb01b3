// The level's buttons (on its interface canvases): restart, next level, main menu (with or without an
// interstitial request), the three-step camera zoom and the big banner.
#pragma once

#include <array>
#include <cstdint>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class GameUiScript : public Behaviour {
public:
    Ref<Object> sliderValue;        // kept for the scene's wiring; nothing reads it
    int32_t CountX = 0;             // this canvas's zoom index, 0..2 (3 never changes)
    std::array<Sprite, 3> xValues;  // the zoom button's pictures, by zoom index
    Ref<Image> X;                   // the zoom button's picture
    // The zoom index last chosen, kept across scenes for the whole run.
    static inline int32_t CountXvalue = 0;

    GameUiScript() { setHooks(0); }
    void start() override;  // the zoom picture kept from an earlier scene

    void restart();
    void NextLevel();
    void MainMenu();
    void Mainmenugameplay();
    void zoomCamera();
    void forbigbanner();

    FF_METHODS(FF_METHOD(GameUiScript, restart), FF_METHOD(GameUiScript, NextLevel), FF_METHOD(GameUiScript, MainMenu),
               FF_METHOD(GameUiScript, Mainmenugameplay), FF_METHOD(GameUiScript, zoomCamera),
               FF_METHOD(GameUiScript, forbigbanner))
};

}  // namespace ff
