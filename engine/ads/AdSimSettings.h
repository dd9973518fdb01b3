// How the local ad networks and the simulated internet answer. One set is shared by the primary
// network, the mediation network and the ping; tests change it between calls, and queue one-off
// outcomes ahead of the standing ones.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace ff {

enum class AdFill { Fill, NoFill, Error };
// How a shown full-screen ad ends: watched to the end (a rewarded ad earns its reward), closed before
// its countdown ran out, or failing to display at all.
enum class AdWatch { ToEnd, CloseEarly, DisplayFails };

// A kind of ad, for latencies and queued outcomes.
enum class AdKind { Banner, MRec, Interstitial, Rewarded, AppOpen, Count };

struct AdSimSettings {
    AdFill fill = AdFill::Fill;
    int errorCode = -1000;  // the code and text of an Error load, as the networks report them
    std::string errorText = "Simulated network error";
    double initSeconds = 0.25;                               // from initialise to its notification
    double loadSeconds[static_cast<int>(AdKind::Count)] = {  // from load to loaded / failed
        0.5, 0.5, 1.0, 1.0, 1.0};

    AdWatch watch = AdWatch::ToEnd;
    double adSeconds = 5;          // the countdown of a full-screen ad
    double closeEarlySeconds = 2;  // CloseEarly: when the viewer gives up
    // When the countdown ends (or the early close comes) the ad closes by itself; false in a window
    // where the player presses the close button.
    bool autoClose = true;

    // Revenue per impression and the networks that serve, in turn, one impression each.
    double revenueUsd = 0.0125;
    std::vector<std::string> servingNetworks = {"AdMob", "AppLovin", "Unity Ads"};

    // The simulated internet: no reachability and pings that never answer when offline.
    bool offline = false;
    int pingMs = 30;

    // One-off outcomes, taken before the standing ones above (front first).
    std::deque<AdFill> nextLoads[static_cast<int>(AdKind::Count)];
    std::deque<AdWatch> nextWatches;

    double loadLatency(AdKind k) const { return loadSeconds[static_cast<int>(k)]; }
    void setLoadLatency(double seconds) {
        for (double& s : loadSeconds) s = seconds;
    }
    AdFill takeLoad(AdKind k) {
        auto& q = nextLoads[static_cast<int>(k)];
        if (q.empty()) return offline ? AdFill::Error : fill;
        AdFill f = q.front();
        q.pop_front();
        return f;
    }
    AdWatch takeWatch() {
        if (nextWatches.empty()) return watch;
        AdWatch w = nextWatches.front();
        nextWatches.pop_front();
        return w;
    }
};

}  // namespace ff
