// The two simulated ad networks and the simulated internet of a desktop run or a test, on one clock,
// installed behind primaryAds(), mediationAds() and connectivity().
//
//     SimulatedAds ads;  ads.settings().fill = AdFill::NoFill;  ads.install();
//     each frame: ads.tick(1/60.f); if (!ads.screen().showing()) world.step(1/60.f);
// Calling context: main thread; keep it for as long as it is installed.
#pragma once

#include <string>

#include "engine/ads/MediationAdSimulator.h"
#include "engine/ads/NetworkSimulator.h"
#include "engine/ads/PrimaryAdSimulator.h"
#include "platform/scene.h"

namespace ff {

class SimulatedAds {
public:
    SimulatedAds();
    ~SimulatedAds();  // uninstalls whatever of it is still installed
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    void install();
    void uninstall();

    // Advances the clock by `seconds`, moves the full-screen ad on, and delivers what is due.
    void tick(double seconds);
    // One frame of the app: tick, then the world's step unless a full-screen ad covers the game. The app
    // is paused while an ad is up and resumed when it closes, as a phone does around an ad's activity.
    // Returns whether the world was stepped.
    bool frame(World& world, float seconds);

    AdSimSettings& settings() { return ctx_.settings; }
    AdScreen& screen() { return ctx_.screen; }
    double now() const { return ctx_.now; }
    PrimaryAdSimulator& primary() { return primary_; }
    MediationAdSimulator& mediation() { return mediation_; }
    NetworkSimulator& network() { return network_; }

    // The command line's answer modes: "fill", "nofill", "fail" (loads fail with an error), "offline"
    // (no reachability, pings never answer, loads fail). False for anything else.
    static bool applyMode(const std::string& mode, AdSimSettings& settings);

    // Pauses or resumes the app when a full-screen ad has come up or gone since the last call; the front
    // end calls it after its close button.
    void syncPause(World& world);

private:
    bool pausedByAd_ = false;
    AdSimContext ctx_;
    PrimaryAdSimulator primary_;
    MediationAdSimulator mediation_;
    NetworkSimulator network_;
};

}  // namespace ff
