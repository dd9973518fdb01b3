/*
 * Draws simulated ads over the game and takes the input meant for a full-screen one. Sizes are
 * scaled from a layout 720 pixels high. draw() and handle() both get the close button from
 * closeButton(), so the area that reacts is the one drawn as long as they are given the same w and
 * h. The class keeps no state: what is showing, the countdown and the closing belong to the ads'
 * screen.
 */
#include "engine/frontend/SdlAdOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/SimulatedAds.h"
#include "engine/frontend/SdlTextCache.h"

namespace ff {

namespace {

void fill(SDL_Renderer* r, SDL_Rect rc, SDL_Color c) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &rc);
}

void outline(SDL_Renderer* r, SDL_Rect rc, SDL_Color c, int width) {
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    // Nests one-pixel rectangles inwards, so the border never leaves rc: width 3 on 100 by 50
    // draws 100x50, 98x48 and 96x46.
    for (int i = 0; i < width; ++i) {
        SDL_Rect e{rc.x + i, rc.y + i, rc.w - 2 * i, rc.h - 2 * i};
        SDL_RenderDrawRect(r, &e);
    }
}

// Centres the text on (cx, cy). The size is held at 8 or more so that small targets do not ask for
// a tiny or zero font.
void label(SDL_Renderer* r, SdlTextCache& text, const std::string& s, int px, int cx, int cy, SDL_Color c) {
    SdlTextCache::Rendered t = text.get(r, s, std::max(8, px), 0, 1, c);
    if (!t.texture) return;
    SDL_Rect dst{cx - t.w / 2, cy - t.h / 2, t.w, t.h};
    SDL_RenderCopy(r, t.texture, nullptr, &dst);
}

float scaleOf(int h) { return static_cast<float>(h) / 720.0f; }

}  // namespace

SDL_Rect SdlAdOverlay::panel(int w, int h) { return {w / 10, h / 10, w * 8 / 10, h * 8 / 10}; }

// Sits a quarter of its size in from the panel's top right corner. At 1280x720 the panel is {128,
// 72, 1024, 576} and the button {1072, 88, 64, 64}. Below a height of 270 the 24-pixel minimum
// takes over, to keep it large enough to hit.
SDL_Rect SdlAdOverlay::closeButton(int w, int h) {
    SDL_Rect p = panel(w, h);
    int size = std::max(24, static_cast<int>(std::lround(64 * scaleOf(h))));
    return {p.x + p.w - size - size / 4, p.y + size / 4, size, size};
}

void SdlAdOverlay::draw(SDL_Renderer* r, SdlTextCache& text, SimulatedAds& ads, int w, int h) const {
    const float s = scaleOf(h);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (const AdScreen::View& v : ads.screen().views()) {
        int vw = static_cast<int>(std::lround(v.width * s)), vh = static_cast<int>(std::lround(v.height * s));
        // An anchor is a share of the free space, not of the screen: 0 touches the left or top
        // edge, 1 the right or bottom. A 320-wide view at 0.5 on a 1280-wide target starts at 480.
        SDL_Rect box{static_cast<int>(std::lround(v.anchorX * (w - vw))),
                     static_cast<int>(std::lround(v.anchorY * (h - vh))), vw, vh};
        fill(r, box, {246, 241, 226, 235});
        outline(r, box, {214, 138, 36, 255}, std::max(2, static_cast<int>(3 * s)));
        // The 80 is in target pixels, after scaling. A view 50 high has one centred line at 720
        // but is 100 high at 1440, where the name moves up to make room for the size below it.
        label(r, text, v.label, static_cast<int>(20 * s), box.x + box.w / 2, box.y + box.h / 2 - (vh > 80 ? 14 : 0),
              {70, 52, 30, 255});
        if (vh > 80)
            label(r, text, std::to_string(v.width) + " × " + std::to_string(v.height), static_cast<int>(18 * s),
                  box.x + box.w / 2, box.y + box.h / 2 + static_cast<int>(20 * s), {120, 96, 60, 255});
    }

    const AdScreen::Fullscreen* ad = ads.screen().current();
    if (!ad) return;
    fill(r, {0, 0, w, h}, {12, 14, 22, 235});
    SDL_Rect p = panel(w, h);
    bool primary = ad->network == "Primary";
    fill(r, p, primary ? SDL_Color{38, 92, 196, 255} : SDL_Color{112, 64, 186, 255});
    outline(r, p, {255, 255, 255, 90}, std::max(2, static_cast<int>(4 * s)));
    const SDL_Color white{255, 255, 255, 255};
    label(r, text, "TEST AD", static_cast<int>(72 * s), w / 2, p.y + p.h * 3 / 10, white);
    label(r, text, ad->format + " · " + (primary ? "primary network" : "mediation network"), static_cast<int>(34 * s),
          w / 2, p.y + p.h / 2, white);
    // Rounds up, so 2.1 s reads as 3 and 0 appears only when the time is over. The small
    // subtraction keeps a float error just above 3 from showing 4.
    int left = static_cast<int>(std::ceil(ads.screen().secondsLeft(ads.now()) - 1e-6));
    std::string line;
    if (ad->completed)
        line = ad->rewarded ? "Reward earned. Close the ad to go on." : "Close the ad to go on.";
    else
        line = (ad->rewarded ? "Reward in " : "Ad ends in ") + std::to_string(left) + " s" +
               (ad->rewarded ? "  (closing now gives none)" : "");
    label(r, text, line, static_cast<int>(28 * s), w / 2, p.y + p.h * 7 / 10, {255, 236, 160, 255});
    // The countdown as a bar along the panel's foot.
    float done = ad->duration > 0
                     ? std::clamp(1.0f - static_cast<float>(left) / static_cast<float>(ad->duration), 0.0f, 1.0f)
                     : 1.0f;
    // The share comes from the whole seconds left, so the bar moves in steps: 2 left of 5 gives
    // 0.6. A completed ad fills it whatever the countdown says.
    if (ad->completed) done = 1;
    SDL_Rect bar{p.x, p.y + p.h - static_cast<int>(10 * s), p.w, static_cast<int>(10 * s)};
    fill(r, bar, {0, 0, 0, 90});
    // The same rectangle was just drawn at full width as the track; narrowed, it becomes the
    // filled part.
    bar.w = static_cast<int>(bar.w * done);
    fill(r, bar, {255, 214, 90, 255});
    SDL_Rect c = closeButton(w, h);
    fill(r, c, {20, 20, 28, 220});
    outline(r, c, white, std::max(2, static_cast<int>(3 * s)));
    label(r, text, "X", c.h * 6 / 10, c.x + c.w / 2, c.y + c.h / 2, white);
}

bool SdlAdOverlay::handle(const SDL_Event& e, SimulatedAds& ads, int w, int h, float toTargetX, float toTargetY) const {
    if (!ads.screen().showing()) return false;
    switch (e.type) {
        case SDL_MOUSEBUTTONUP: {
            // Mouse positions come in window units and need the scale; finger positions below come
            // as 0 to 1 and are multiplied by the target size.
            SDL_Point at{static_cast<int>(e.button.x * toTargetX), static_cast<int>(e.button.y * toTargetY)};
            SDL_Rect c = closeButton(w, h);
            if (SDL_PointInRect(&at, &c)) ads.screen().close();
            return true;
        }
        case SDL_FINGERUP: {
            SDL_Point at{static_cast<int>(e.tfinger.x * w), static_cast<int>(e.tfinger.y * h)};
            SDL_Rect c = closeButton(w, h);
            if (SDL_PointInRect(&at, &c)) ads.screen().close();
            return true;
        }
        case SDL_KEYDOWN:
            // A key held down repeats, so only a fresh press closes the ad.
            if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat) ads.screen().close();
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
            // B closes it as Esc does, or a player with only a pad could never leave the ad.
            if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B) ads.screen().close();
            return true;
        // Input the ad has no use for still counts as taken, so the game does not react
        // underneath.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_KEYUP:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
            return true;
        // Window, quit and app events pass through, so resizing, pausing and closing still work
        // during an ad.
        default:
            return false;
    }
}

}  // namespace ff
