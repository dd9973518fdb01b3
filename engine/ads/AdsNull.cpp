// The null ad networks and connectivity, and the accessors that hand out the installed ones.
#include <atomic>
#include <cstdio>

#include "platform/ads_mediation.h"
#include "platform/ads_primary.h"
#include "platform/connectivity.h"

namespace ff {

namespace {

// Takes every call and drops the handlers passed in, so code that waits for a load, close or
// reward callback waits forever. What a caller can go by is isLoaded, which stays false.
class NullPrimaryAds final : public PrimaryAdNetwork {
public:
    // The callback is not run, so steps that depend on initialisation do not start.
    void initialize(std::function<void()>) override {}
    void executeInUpdate(std::function<void()>) override {}
    // Echoes the width with a fixed height of 50, so layout sums still get a non-zero box.
    PrimaryAdSize landscapeAnchoredAdaptiveBannerSize(int width) override { return {width, 50}; }
    PrimaryAd createBanner(const std::string&, PrimaryAdSize, PrimaryAdPosition) override { return {}; }
    void onBannerLoadFailed(PrimaryAd, std::function<void(const std::string&)>) override {}
    void showBanner(PrimaryAd) override {}
    void hideBanner(PrimaryAd) override {}
    PrimaryAd createInterstitial(const std::string&) override { return {}; }
    PrimaryAd createRewarded(const std::string&) override { return {}; }
    void onClosed(PrimaryAd, std::function<void()>) override {}
    void onEarnedReward(PrimaryAd, std::function<void()>) override {}
    void loadAppOpen(const std::string&, ScreenOrientation,
                     std::function<void(PrimaryAd, const std::string&)>) override {}
    void setAppOpenHandlers(PrimaryAd, AppOpenHandlers) override {}
    void load(PrimaryAd) override {}
    bool isLoaded(PrimaryAd) override { return false; }
    void show(PrimaryAd) override {}
    void destroy(PrimaryAd) override {}
};

// The mediation counterpart: no handler is kept or called, not even the one for a finished
// initialisation, and isReady stays false. show does not report a display failure either.
class NullMediationAds final : public MediationAdNetwork {
public:
    void setSdkKey(const std::string&) override {}
    void initializeSdk() override {}
    void onSdkInitialized(std::function<void()>) override {}
    void createView(MediationFormat, const std::string&, MediationPosition) override {}
    void showView(MediationFormat, const std::string&) override {}
    void hideView(MediationFormat, const std::string&) override {}
    void setBannerBackgroundColor(const std::string&, Color) override {}
    void load(MediationFormat, const std::string&) override {}
    bool isReady(MediationFormat, const std::string&) override { return false; }
    void show(MediationFormat, const std::string&) override {}
    void setMuted(bool) override {}
    void onLoaded(MediationFormat, MediationAdHandler) override {}
    void onLoadFailed(MediationFormat, MediationErrorHandler) override {}
    void onDisplayFailed(MediationFormat, MediationErrorHandler) override {}
    void onHidden(MediationFormat, MediationAdHandler) override {}
    void onClicked(MediationFormat, MediationAdHandler) override {}
    void onRevenuePaid(MediationFormat, MediationAdHandler) override {}
    void onReceivedReward(MediationAdHandler) override {}
};

// Stands for a request without an answer. A loop that waits on isDone alone would not end, so the
// caller needs its own time limit.
class NeverPing final : public Ping {
public:
    bool isDone() const override { return false; }
    // A negative value cannot be mistaken for a measured time.
    int time() const override { return -1; }
};

class NullConnectivity final : public Connectivity {
public:
    Reachability reachability() override { return Reachability::NotReachable; }
    // Each call makes a new object that the caller shares in owning; the address is ignored.
    std::shared_ptr<Ping> ping(const std::string&) override { return std::make_shared<NeverPing>(); }
};

// The null objects have no data members of their own, so one instance can serve all callers.
NullPrimaryAds gNullPrimary;
NullMediationAds gNullMediation;
NullConnectivity gNullConnectivity;
// These pointers do not own their targets. An installed object must stay alive until another one
// or null replaces it and nobody uses the old reference.
std::atomic<PrimaryAdNetwork*> gPrimary{nullptr};
std::atomic<MediationAdNetwork*> gMediation{nullptr};
std::atomic<Connectivity*> gConnectivity{nullptr};

}  // namespace

// The pointer is read once into p, so a change by another thread between the test and the return
// cannot yield a null reference. The result does not follow later changes, so a kept reference may
// be out of date.
PrimaryAdNetwork& primaryAds() {
    PrimaryAdNetwork* p = gPrimary.load(std::memory_order_acquire);
    return p ? *p : gNullPrimary;
}
// Release pairs with the acquire above: a thread that sees the new pointer also sees the object as
// it was set up before this call. Passing null brings the null network back.
void setPrimaryAds(PrimaryAdNetwork* network) { gPrimary.store(network, std::memory_order_release); }

MediationAdNetwork& mediationAds() {
    MediationAdNetwork* p = gMediation.load(std::memory_order_acquire);
    return p ? *p : gNullMediation;
}
void setMediationAds(MediationAdNetwork* network) { gMediation.store(network, std::memory_order_release); }

Connectivity& connectivity() {
    Connectivity* p = gConnectivity.load(std::memory_order_acquire);
    return p ? *p : gNullConnectivity;
}
void setConnectivity(Connectivity* c) { gConnectivity.store(c, std::memory_order_release); }

std::string MediationAdInfo::text() const {
    char revenueText[32];
    // Six decimals keep small sums readable: 0.0125 becomes 0.012500. snprintf cuts longer text to
    // fit the buffer.
    std::snprintf(revenueText, sizeof revenueText, "%.6f", revenue);
    return "network " + networkName + ", format " + adFormat + ", revenue " + revenueText + " USD";
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view mediationErrorCodeName(MediationErrorCode code) {
    switch (code) {
        case MediationErrorCode::NoFill:
            return "NoFill";
        case MediationErrorCode::NetworkError:
            return "NetworkError";
        case MediationErrorCode::NetworkTimeout:
            return "NetworkTimeout";
        case MediationErrorCode::FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case MediationErrorCode::FullscreenAdNotReady:
            return "FullscreenAdNotReady";
        // Leaves the switch to share the final return with values outside the enum.
        case MediationErrorCode::Unspecified:
            break;
    }
    return "Unspecified";
}

}  // namespace ff
