// Draws a laid-out interface: images (sprite or flat colour, filled from the left by fillAmount), texts,
// button tints (pressed and disabled), figures standing in their rects and a plain box for toggles that bring no
// picture of their own. Calling context: main thread, after the world is drawn.
#pragma once

#include <vector>

#include "engine/art/ArtLibrary.h"
#include "engine/art/SdlRigPoser.h"
#include "engine/frontend/SdlTextCache.h"
#include "engine/frontend/SdlUiLayout.h"

struct SDL_Renderer;

namespace ff {

class SdlUiDrawer {
public:
    // `seconds`: world time, for flip-book sprites.
    void draw(SDL_Renderer* r, const SdlUiLayout& layout, ArtLibrary& art, SdlTextCache& text, double seconds);

private:
    void drawImage(const UiElement& e, Color tint);
    void drawText(const UiElement& e);
    void drawToggleBox(const UiElement& e);
    void drawRig(const UiElement& e);
    void drawSliced(const ArtLibrary::Picture& pic, const ArtSprite& info, const UiElement& e, float fill);

    SDL_Renderer* r_ = nullptr;
    ArtLibrary* art_ = nullptr;
    SdlTextCache* text_ = nullptr;
    double seconds_ = 0;
    std::vector<PosedPart> posed_;
};

}  // namespace ff
