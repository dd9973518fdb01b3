// Draws what the simulated ad networks show: the banner and MRec boxes where they sit, and over
// everything a full-screen test ad, labelled with its network and format, with its countdown and a close
// button. While a full-screen ad is up it takes every click and key: the close button (or Esc) ends it.
// Calling context: main thread, inside the front end's frame.
#pragma once

#include <SDL_events.h>

struct SDL_Renderer;
struct SDL_Rect;

namespace ff {

class SimulatedAds;
class SdlTextCache;

class SdlAdOverlay {
public:
    void draw(SDL_Renderer* r, SdlTextCache& text, SimulatedAds& ads, int w, int h) const;
    // True when the event belonged to the ad (the game does not see it).
    bool handle(const SDL_Event& e, SimulatedAds& ads, int w, int h, float toTargetX, float toTargetY) const;

private:
    static SDL_Rect panel(int w, int h);
    static SDL_Rect closeButton(int w, int h);
};

}  // namespace ff
