/*
 * Joins the ad networks and the connectivity simulator on one shared context, so they follow the
 * same clock, settings and screen. frame() advances them first, then steps the world unless a
 * full-screen ad covers it.
 */
#include "engine/ads/SimulatedAds.h"

namespace ff {

SimulatedAds::SimulatedAds() : primary_(ctx_), mediation_(ctx_), network_(ctx_) {}

SimulatedAds::~SimulatedAds() { uninstall(); }

void SimulatedAds::install() {
    setPrimaryAds(&primary_);
    setMediationAds(&mediation_);
    setConnectivity(&network_);
}

// Clears only what still points here, so another implementation installed since stays in place.
void SimulatedAds::uninstall() {
    if (&primaryAds() == &primary_) setPrimaryAds(nullptr);
    if (&mediationAds() == &mediation_) setMediationAds(nullptr);
    if (&connectivity() == &network_) setConnectivity(nullptr);
}

void SimulatedAds::tick(double seconds) {
    ctx_.now += seconds;
    ctx_.screen.views().clear();
    // Ends ads before the networks tick, so worker notifications posted on closing are waited for
    // in the same frame.
    ctx_.screen.tick(ctx_.now, ctx_.settings);
    mediation_.tick();
    primary_.tick();
    network_.tick();
}

bool SimulatedAds::frame(World& world, float seconds) {
    tick(seconds);
    syncPause(world);
    if (pausedByAd_) return false;
    world.step(seconds);
    syncPause(world);  // an ad shown during the step pauses the app at once
    return true;
}

// Tells the world only when the state changes, so appPause() calls alternate between true and
// false.
void SimulatedAds::syncPause(World& world) {
    bool covered = ctx_.screen.showing();
    if (covered == pausedByAd_) return;
    pausedByAd_ = covered;
    world.appPause(covered);
}

// An unknown mode returns false and leaves fill alone, but offline has already been cleared.
bool SimulatedAds::applyMode(const std::string& mode, AdSimSettings& s) {
    s.offline = false;
    if (mode == "fill") {
        s.fill = AdFill::Fill;
    } else if (mode == "nofill") {
        s.fill = AdFill::NoFill;
    } else if (mode == "fail") {
        s.fill = AdFill::Error;
    } else if (mode == "offline") {
        s.fill = AdFill::Error;
        s.errorText = "No internet connection";
        s.offline = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace ff
