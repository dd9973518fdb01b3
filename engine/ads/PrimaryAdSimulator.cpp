/*
 * Holds each ad object in ads_ under a numeric id; the game has only the id, and each later call
 * or queued event looks it up again, so an ad destroyed meanwhile is simply not found. Timed
 * results wait in events_ and run in tick(). Some notifications then go on to the worker thread,
 * from which the game can come back to the main thread through executeInUpdate(). tick() runs
 * these stages in that order and draws the banners last.
 */
#include "engine/ads/PrimaryAdSimulator.h"

#include <algorithm>
#include <cstring>

namespace ff {

namespace {

// Indexed by the value of Kind, so the order must follow that enum: 2 is Rewarded in both. The
// name tables in liveAds() and show() depend on the same order.
AdKind adKind(int kind) {
    static constexpr AdKind kinds[] = {AdKind::Banner, AdKind::Interstitial, AdKind::Rewarded, AdKind::AppOpen};
    return kinds[kind];
}

void anchorOf(PrimaryAdPosition p, float& x, float& y) {
    switch (p) {
        case PrimaryAdPosition::Top:
            x = 0.5f, y = 0;
            break;
        case PrimaryAdPosition::Bottom:
            x = 0.5f, y = 1;
            break;
        case PrimaryAdPosition::TopLeft:
            x = 0, y = 0;
            break;
        case PrimaryAdPosition::TopRight:
            x = 1, y = 0;
            break;
        case PrimaryAdPosition::BottomLeft:
            x = 0, y = 1;
            break;
        case PrimaryAdPosition::BottomRight:
            x = 1, y = 1;
            break;
        case PrimaryAdPosition::Center:
            x = 0.5f, y = 0.5f;
            break;
    }
}

}  // namespace

// The executor's list and mutex are destroyed before worker_, being declared after it. Without
// this wait, a function still on the worker could call executeInUpdate() on members already gone.
PrimaryAdSimulator::~PrimaryAdSimulator() { worker_.waitIdle(); }

// Ids count up from 1 and are not handed out again after destroy(), so an old handle finds nothing
// instead of a newer ad.
PrimaryAd PrimaryAdSimulator::add(Ad ad) {
    uint32_t id = nextId_++;
    ads_.emplace(id, std::move(ad));
    return {id};
}

PrimaryAdSimulator::Ad* PrimaryAdSimulator::find(PrimaryAd ad) {
    auto it = ads_.find(ad.id);
    return it == ads_.end() ? nullptr : &it->second;
}

// Counts ad objects from creation to destroy(), loaded or not. A name outside the table gives 0.
int PrimaryAdSimulator::liveAds(const char* kind) const {
    constexpr const char* kNames[] = {"banner", "interstitial", "rewarded", "appopen"};
    int n = 0;
    for (auto& [id, ad] : ads_) n += std::strcmp(kNames[static_cast<int>(ad.kind)], kind) == 0;
    return n;
}

// hidden starts false, so a new banner becomes visible as soon as it loads, without showBanner().
bool PrimaryAdSimulator::bannerVisible() const {
    return std::any_of(ads_.begin(), ads_.end(),
                       [](auto& e) { return e.second.kind == Kind::Banner && e.second.loaded && !e.second.hidden; });
}

std::vector<std::string> PrimaryAdSimulator::unitIds() const {
    std::vector<std::string> out;
    for (auto& [id, ad] : ads_) out.push_back(ad.unitId);
    return out;
}

void PrimaryAdSimulator::initialize(std::function<void()> complete) {
    events_.at(ctx_.now + ctx_.settings.initSeconds, [this, complete = std::move(complete)] {
        if (complete) worker_.post(complete);
    });
}

// Locked because the worker's notifications may call this while the main thread is using the list.
void PrimaryAdSimulator::executeInUpdate(std::function<void()> action) {
    std::lock_guard lock(executorMutex_);
    executor_.push_back(std::move(action));
}

// The height is 15% of the width in whole numbers, kept within 32 to 90: 400 gives 60, 200 gives
// 30 and is raised to 32, 720 gives 108 and is cut to 90.
PrimaryAdSize PrimaryAdSimulator::landscapeAnchoredAdaptiveBannerSize(int width) {
    return {width, std::clamp(width * 15 / 100, 32, 90)};
}

PrimaryAd PrimaryAdSimulator::createBanner(const std::string& unitId, PrimaryAdSize size, PrimaryAdPosition position) {
    Ad ad{Kind::Banner, unitId};
    ad.size = size;
    ad.position = position;
    return add(std::move(ad));
}

void PrimaryAdSimulator::onBannerLoadFailed(PrimaryAd banner, std::function<void(const std::string&)> handler) {
    if (Ad* a = find(banner)) a->bannerFailed = std::move(handler);
}

void PrimaryAdSimulator::showBanner(PrimaryAd banner) {
    if (Ad* a = find(banner)) a->hidden = false;
}

void PrimaryAdSimulator::hideBanner(PrimaryAd banner) {
    if (Ad* a = find(banner)) a->hidden = true;
}

PrimaryAd PrimaryAdSimulator::createInterstitial(const std::string& unitId) {
    return add(Ad{Kind::Interstitial, unitId});
}

PrimaryAd PrimaryAdSimulator::createRewarded(const std::string& unitId) { return add(Ad{Kind::Rewarded, unitId}); }

void PrimaryAdSimulator::onClosed(PrimaryAd ad, std::function<void()> handler) {
    if (Ad* a = find(ad)) a->closed = std::move(handler);
}

void PrimaryAdSimulator::onEarnedReward(PrimaryAd rewarded, std::function<void()> handler) {
    if (Ad* a = find(rewarded)) a->earned = std::move(handler);
}

// The ad object exists from the start of the load, so liveAds() counts it, but the caller gets its
// handle only through done, which runs on the main thread.
void PrimaryAdSimulator::loadAppOpen(const std::string& unitId, ScreenOrientation,
                                     std::function<void(PrimaryAd, const std::string&)> done) {
    PrimaryAd ad = add(Ad{Kind::AppOpen, unitId});
    AdFill fill = ctx_.settings.takeLoad(AdKind::AppOpen);
    events_.at(ctx_.now + ctx_.settings.loadLatency(AdKind::AppOpen), [this, ad, fill, done = std::move(done)] {
        if (!find(ad)) return;
        if (fill == AdFill::Fill) {
            find(ad)->loaded = true;
            if (done) done(ad, "");
            return;
        }
        // Removed before done is called, so a failed load leaves no ad behind for the caller to
        // destroy.
        destroy(ad);
        if (done) done({}, fill == AdFill::NoFill ? "No fill." : ctx_.settings.errorText);
    });
}

void PrimaryAdSimulator::setAppOpenHandlers(PrimaryAd appOpen, AppOpenHandlers handlers) {
    if (Ad* a = find(appOpen)) a->appOpen = std::move(handlers);
}

// loaded stays true after a show, so a used ad is not filled again; the game has to create a new
// one. App-open ads load only through loadAppOpen().
void PrimaryAdSimulator::load(PrimaryAd ad) {
    Ad* a = find(ad);
    if (!a || a->loading || a->loaded || a->kind == Kind::AppOpen) return;
    a->loading = true;
    AdFill fill = ctx_.settings.takeLoad(adKind(static_cast<int>(a->kind)));
    events_.at(ctx_.now + ctx_.settings.loadLatency(adKind(static_cast<int>(a->kind))), [this, ad, fill] {
        Ad* a = find(ad);
        if (!a) return;
        a->loading = false;
        if (fill == AdFill::Fill) {
            // A failed interstitial or rewarded ad sends no notification: isLoaded() stays false,
            // and load() may be called again. The banner's handler is copied first, as it may
            // destroy the banner.
            a->loaded = true;
        } else if (auto h = a->kind == Kind::Banner ? a->bannerFailed : nullptr) {
            h(fill == AdFill::NoFill ? "No fill." : ctx_.settings.errorText);
        }
    });
}

bool PrimaryAdSimulator::isLoaded(PrimaryAd ad) {
    Ad* a = find(ad);
    return a && a->loaded && !a->shown;
}

void PrimaryAdSimulator::show(PrimaryAd ad) {
    Ad* a = find(ad);
    if (!a || a->kind == Kind::Banner) return;
    // Only app-open ads report a failed show, and they do so from the event queue, after show()
    // has returned. For the other kinds a refused show is silent.
    auto appOpenFails = [this, ad](std::string why) {
        events_.at(ctx_.now, [this, ad, why] {
            Ad* a = find(ad);
            if (auto h = a ? a->appOpen.failedToPresent : nullptr) h(why);  // a copy: it may destroy the ad
        });
    };
    if (!a->loaded || a->shown) {
        if (a->kind == Kind::AppOpen) appOpenFails("The ad is not ready.");
        return;
    }
    if (ctx_.screen.showing()) {
        if (a->kind == Kind::AppOpen) appOpenFails("Another full-screen ad is showing.");
        return;
    }
    AdWatch watch = ctx_.settings.takeWatch();
    a->shown = true;  // one show per ad object
    // shown is already set, so an ad that fails to display cannot be tried again.
    if (watch == AdWatch::DisplayFails) {
        if (a->kind == Kind::AppOpen) appOpenFails("Simulated display failure.");
        return;
    }
    static const char* formats[] = {"Banner", "Interstitial", "Rewarded", "App open"};
    bool rewarded = a->kind == Kind::Rewarded;
    AdScreen::Fullscreen f{"Primary", formats[static_cast<int>(a->kind)], rewarded, ctx_.now, ctx_.settings.adSeconds,
                           watch};
    // The ad is looked up again when the screen ends it, since the game may have destroyed it
    // during the show; then nothing is sent.
    ctx_.screen.begin(f, [this, ad, rewarded](bool watched) {
        Ad* a = find(ad);
        if (!a) return;
        if (a->kind == Kind::AppOpen) {
            if (auto h = a->appOpen.dismissed) h();  // a copy: it may destroy the ad
            return;
        }
        // The worker runs functions in the order posted, so the earned handler finishes before the
        // closed one starts.
        if (rewarded && watched && a->earned) worker_.post(a->earned);
        if (a->closed) worker_.post(a->closed);
    });
    if (a->kind == Kind::AppOpen) {
        events_.at(ctx_.now, [this, ad] {
            Ad* a = find(ad);
            if (!a) return;
            AppOpenHandlers h = a->appOpen;  // a copy: they may destroy the ad
            if (h.presented) h.presented();
            if (h.impressionRecorded) h.impressionRecorded();
            // Converts to millionths of a dollar, rounded to nearest: 0.0125 becomes 12500.5 and
            // is cut to 12500. Without the half, a product just below 12500 would be cut to 12499.
            if (h.paid) h.paid("USD", static_cast<int64_t>(ctx_.settings.revenueUsd * 1'000'000 + 0.5));
        });
    }
}

// Call from the main thread. A worker notification calling this would wait for itself to finish,
// so it should pass the call to executeInUpdate(). An unknown or already destroyed handle returns
// without waiting.
void PrimaryAdSimulator::destroy(PrimaryAd ad) {
    if (!find(ad)) return;
    worker_.waitIdle();  // nothing of this ad may arrive after we return
    ads_.erase(ad.id);
}

void PrimaryAdSimulator::tick() {
    events_.runDue(ctx_.now);
    // Lets the notifications posted by the events above finish, so actions they hand to
    // executeInUpdate() run in this same tick.
    worker_.waitIdle();
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(executorMutex_);
        // Taken out under the lock but run without it: an action may call executeInUpdate()
        // itself, which would otherwise lock the mutex twice. What it adds runs in the next tick.
        due.swap(executor_);
    }
    for (auto& action : due) action();
    publishViews();
}

// Comes after the actions, so a banner they hide or destroy is not drawn in this frame.
void PrimaryAdSimulator::publishViews() {
    for (auto& [id, a] : ads_) {
        if (a.kind != Kind::Banner || !a.loaded || a.hidden) continue;
        AdScreen::View v;
        v.label = a.size == PrimaryAdSize::mediumRectangle() ? "Test MRec (primary)" : "Test banner (primary)";
        v.width = a.size.width;
        v.height = a.size.height;
        anchorOf(a.position, v.anchorX, v.anchorY);
        ctx_.screen.views().push_back(v);
    }
}

}  // namespace ff
