/*
 * Keeps one Unit per format and ad unit id and moves it through loading, ready and visible on the
 * shared clock. Load results, display failures and revenue are queued in events_ and run by
 * tick(), so the game's handlers for them are not called from inside its own load() or show().
 * Banners and MRecs load through createView() and keep their ad, while interstitials and rewarded
 * ads are used up by a show and need a new load(). Once the events have run, each tick hands the
 * filled, visible boxes to the shared AdScreen, which also runs the full-screen ads.
 */
#include "engine/ads/MediationAdSimulator.h"

namespace ff {

namespace {

const char* formatName(MediationFormat f) {
    switch (f) {
        case MediationFormat::Banner:
            return "BANNER";
        case MediationFormat::MRec:
            return "MREC";
        case MediationFormat::Interstitial:
            return "INTER";
        case MediationFormat::Rewarded:
            return "REWARDED";
    }
    return "";
}

AdKind kindOf(MediationFormat f) {
    switch (f) {
        case MediationFormat::Banner:
            return AdKind::Banner;
        case MediationFormat::MRec:
            return AdKind::MRec;
        case MediationFormat::Interstitial:
            return AdKind::Interstitial;
        case MediationFormat::Rewarded:
            return AdKind::Rewarded;
    }
    return AdKind::Banner;
}

bool isView(MediationFormat f) { return f == MediationFormat::Banner || f == MediationFormat::MRec; }

// Where a view's box sits, as the screen fractions its own matching point is placed at.
void anchorOf(MediationPosition p, float& x, float& y) {
    switch (p) {
        case MediationPosition::TopCenter:
            x = 0.5f, y = 0;
            break;
        case MediationPosition::TopLeft:
            x = 0, y = 0;
            break;
        case MediationPosition::TopRight:
            x = 1, y = 0;
            break;
        case MediationPosition::Centered:
            x = 0.5f, y = 0.5f;
            break;
        case MediationPosition::CenterLeft:
            x = 0, y = 0.5f;
            break;
        case MediationPosition::CenterRight:
            x = 1, y = 0.5f;
            break;
        case MediationPosition::BottomCenter:
            x = 0.5f, y = 1;
            break;
        case MediationPosition::BottomLeft:
            x = 0, y = 1;
            break;
        case MediationPosition::BottomRight:
            x = 1, y = 1;
            break;
    }
}

}  // namespace

// Stays 0 for banners and MRecs: createView() is not counted, and load() turns views away before
// counting.
int MediationAdSimulator::loadRequests(MediationFormat format) const { return loadRequests_[static_cast<int>(format)]; }

bool MediationAdSimulator::viewVisible(MediationFormat format) const {
    for (auto& [key, u] : units_)
        if (key.first == static_cast<int>(format) && u.visible && u.ready) return true;
    return false;
}

// Callers that deliver later capture the result, so a new load or a change of settings in between
// cannot alter what an impression reports.
MediationAdInfo MediationAdSimulator::info(MediationFormat f, const std::string& id, const Unit& u) const {
    return {u.network, id, formatName(f), ctx_.settings.revenueUsd};
}

// The handler is looked up when the delay ends, so one set after this call is still told. Each
// call queues its own event, so two calls give two notifications.
void MediationAdSimulator::initializeSdk() {
    ++initializeCalls_;
    events_.at(ctx_.now + ctx_.settings.initSeconds, [this] {
        // Set first, so that initialized() is already true inside the handler.
        initialized_ = true;
        if (auto h = initHandler_) h();
    });
}

void MediationAdSimulator::createView(MediationFormat format, const std::string& adUnitId, MediationPosition position) {
    if (!isView(format)) return;
    // A second start of the network makes its views again: a view on screen stays there, with the ad it
    // holds until the new one arrives.
    Unit& u = unit(format, adUnitId);
    u.position = position;
    u.loading = false;
    // Goes past load()'s check for an ad in hand, so a view that is already filled is loaded
    // again.
    startLoad(format, adUnitId);
}

// An impression counts once a view is both visible and filled. If the ad is already there it is
// paid from here; if not, startLoad() pays when the fill arrives. A view already on screen returns
// early, so repeated calls do not pay again.
void MediationAdSimulator::showView(MediationFormat format, const std::string& adUnitId) {
    auto it = units_.find({static_cast<int>(format), adUnitId});
    if (it == units_.end() || it->second.visible) return;
    it->second.visible = true;
    if (it->second.ready) {
        MediationAdInfo i = info(format, adUnitId, it->second);
        events_.at(ctx_.now, [this, format, adUnitId, i] {
            if (auto h = handlers(format).revenuePaid) h(adUnitId, i);
        });
    }
}

// The ad stays in the box, so the next showView() has it at once and pays a new impression.
void MediationAdSimulator::hideView(MediationFormat format, const std::string& adUnitId) {
    auto it = units_.find({static_cast<int>(format), adUnitId});
    if (it != units_.end()) it->second.visible = false;
}

void MediationAdSimulator::load(MediationFormat format, const std::string& adUnitId) {
    if (isView(format)) return;
    // Counted before the check below, so requests that start no load are included.
    ++loadRequests_[static_cast<int>(format)];
    Unit& u = unit(format, adUnitId);
    if (u.loading || u.ready) return;  // one ad per unit: a second load while one is in hand does nothing
    startLoad(format, adUnitId);
}

// Fill, no fill or error is decided when the load starts, so changing the fill setting meanwhile
// does not affect a load in flight. The generation is captured too: if a new view is made twice
// before the first answer, its loads carry 1 and 2, and the answer carrying 1 is dropped.
void MediationAdSimulator::startLoad(MediationFormat f, const std::string& id) {
    Unit& u = unit(f, id);
    u.loading = true;
    uint64_t gen = ++u.generation;
    AdFill fill = ctx_.settings.takeLoad(kindOf(f));
    events_.at(ctx_.now + ctx_.settings.loadLatency(kindOf(f)), [this, f, id, gen, fill] {
        Unit& u = unit(f, id);
        if (u.generation != gen) return;  // the view was made again since
        u.loading = false;
        if (fill == AdFill::Fill) {
            u.ready = true;
            u.network = ctx_.nextServingNetwork();
            MediationAdInfo i = info(f, id, u);
            // The handler is copied before the call, so it may set another in its own place.
            if (auto h = handlers(f).loaded) h(id, i);
            // New ad in a box that is on screen: an impression without another showView().
            if (isView(f) && u.visible)
                if (auto h = handlers(f).revenuePaid) h(id, i);
            return;
        }
        // ready is left as it was, so a view whose reload fails keeps showing its older ad.
        MediationErrorInfo e =
            fill == AdFill::NoFill
                ? MediationErrorInfo{MediationErrorCode::NoFill, "No Fill"}
                : MediationErrorInfo{static_cast<MediationErrorCode>(ctx_.settings.errorCode), ctx_.settings.errorText};
        if (auto h = handlers(f).loadFailed) h(id, e);
    });
}

// Uses find() rather than unit(), so asking about an unknown id adds no entry. Views answer false
// even when filled.
bool MediationAdSimulator::isReady(MediationFormat format, const std::string& adUnitId) {
    auto it = units_.find({static_cast<int>(format), adUnitId});
    return !isView(format) && it != units_.end() && it->second.ready;
}

void MediationAdSimulator::show(MediationFormat format, const std::string& adUnitId) {
    if (isView(format)) return;
    auto fail = [this, format, adUnitId](MediationErrorInfo e) {
        events_.at(ctx_.now, [this, format, adUnitId, e] {
            if (auto h = handlers(format).displayFailed) h(adUnitId, e);
        });
    };
    // An unknown id gets a fresh Unit here, which is not ready, so it fails like an ad that was
    // not loaded.
    Unit& u = unit(format, adUnitId);
    if (!u.ready) return fail({MediationErrorCode::FullscreenAdNotReady, "Ad not ready"});
    if (ctx_.screen.showing())
        return fail({MediationErrorCode::FullscreenAdAlreadyShowing, "Another full-screen ad is showing"});
    AdWatch watch = ctx_.settings.takeWatch();
    u.ready = false;  // a shown ad is used up
    // A failed display spends the ad as well; the game has to load again.
    if (watch == AdWatch::DisplayFails) return fail({MediationErrorCode::Unspecified, "Simulated display failure"});

    // Captured now because the unit is free to load during the show, and another network may then
    // fill it. Reward, hidden and revenue all report the one that served this ad.
    MediationAdInfo i = info(format, adUnitId, u);
    bool rewarded = format == MediationFormat::Rewarded;
    AdScreen::Fullscreen ad{
        "Mediation", rewarded ? "Rewarded" : "Interstitial", rewarded, ctx_.now, ctx_.settings.adSeconds, watch};
    // Runs when the screen ends the ad. The reward goes out before hidden, so a game that moves on
    // at hidden has already been given it.
    ctx_.screen.begin(ad, [this, format, adUnitId, i, rewarded](bool watched) {
        if (auto h = rewarded && watched ? rewardHandler_ : nullptr) h(adUnitId, i);
        if (auto h = handlers(format).hidden) h(adUnitId, i);
    });
    events_.at(ctx_.now, [this, format, adUnitId, i] {
        if (auto h = handlers(format).revenuePaid) h(adUnitId, i);
    });
}

// Events run first, so a view filled in this tick is also drawn in it.
void MediationAdSimulator::tick() {
    events_.runDue(ctx_.now);
    publishViews();
}

void MediationAdSimulator::publishViews() {
    for (auto& [key, u] : units_) {
        if (!u.visible || !u.ready) continue;
        auto f = static_cast<MediationFormat>(key.first);
        AdScreen::View v;
        v.label = f == MediationFormat::MRec ? "Test MRec (mediation)" : "Test banner (mediation)";
        v.width = f == MediationFormat::MRec ? 300 : 320;
        v.height = f == MediationFormat::MRec ? 250 : 50;
        anchorOf(u.position, v.anchorX, v.anchorY);
        ctx_.screen.views().push_back(v);
    }
}

}  // namespace ff
