// What the simulated ad networks put on screen: at most one full-screen ad (interstitial, rewarded or
// app-open) with its countdown and close button, and the banner and MRec boxes where they sit. The
// front end draws it and routes the close button here; headless runs close ads by the settings.
// Calling context: main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdSimSettings.h"

namespace ff {

class AdScreen {
public:
    struct Fullscreen {
        std::string network;  // "Primary" or "Mediation"
        std::string format;   // "Interstitial", "Rewarded", "App open"
        bool rewarded = false;
        double shownAt = 0;
        double duration = 5;
        AdWatch watch = AdWatch::ToEnd;  // what the scripted viewer does
        bool completed = false;          // the countdown ran out
    };
    // A banner or MRec box, in screen fractions of its anchor: x and y in 0..1 say where the box's own
    // point of the same fractions sits (0,0 top left, 0.5,1 bottom centre).
    struct View {
        std::string label;
        int width = 320, height = 50;  // density-independent pixels
        float anchorX = 0.5f, anchorY = 1.0f;
    };

    // Starts a full-screen ad; `ended` gets whether it was watched to the end. False (and nothing
    // changes) when one is already on screen.
    bool begin(Fullscreen ad, std::function<void(bool watchedToEnd)> ended);
    bool showing() const { return current_.has_value(); }
    const Fullscreen* current() const { return current_ ? &*current_ : nullptr; }
    double secondsLeft(double now) const;
    // The close button: the ad ends now; watched to the end only if the countdown ran out.
    void close();
    // Advances the countdown to `now` and, with autoClose, closes as the scripted viewer would.
    void tick(double now, const AdSimSettings& settings);

    // Banner and MRec boxes; the networks refill the list every tick.
    std::vector<View>& views() { return views_; }
    const std::vector<View>& views() const { return views_; }

private:
    std::optional<Fullscreen> current_;
    std::function<void(bool)> ended_;
    std::vector<View> views_;
};

}  // namespace ff
