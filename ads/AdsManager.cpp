/*
 * Startup is a chain: awake schedules LoadAds, which copies the unit identifiers and starts the
 * SDK, and OnSdkInitialized then opens the gate isMaxInitialized and sets up the MRec and rewarded
 * ads. After that the notifications drive the work: for rewarded, interstitial and banner ads a
 * good load resets the kind's retry counter and a failed one schedules another attempt. A rewarded
 * request parks its callback in Callback until finishPending delivers the outcome. Full-screen
 * shows also set the static flag in AdmobIntilization, which keeps the app-open ad from following
 * them.
 */
#include "ads/AdsManager.h"

#include <algorithm>
#include <cctype>

#include "ads/AdmobIntilization.h"
#include "analytics/AMAnalytics.h"
#include "platform/analytics_measurement.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {

// A handler that reaches the manager only while it lives: the network may keep it longer.
template <class... A>
auto bound(AdsManager* self, void (AdsManager::*fn)(A...)) {
    // The argument types are deduced from the member pointer, so one helper serves handlers that
    // take ad info and those that take error info. Parameters declared as const references stay
    // references in the lambda, so nothing is copied on the way.
    return [ref = Ref<AdsManager>(self), fn](A... a) {
        if (AdsManager* m = ref.get()) (m->*fn)(a...);
    };
}

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, and a plain char can be negative for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

constexpr float kRetrySeconds = 5;
// Each kind has its own counter. The first failure raises it from 0 to 1 and schedules a load, the
// third raises it from 2 to 3, and a fourth finds 3 < 3 false and schedules nothing. A later good
// load sets it back to 0.
constexpr int32_t kMaxRetries = 3;

}  // namespace

void AdsManager::awake() {
    // A duplicate returns before the invoke below, so it never starts the network a second time.
    if (instance && instance.get() != this) {
        world().destroy(object());
        return;
    }
    instance = Ref<AdsManager>(this);
    world().dontDestroyOnLoad(object());
    invoke("LoadAds", 0.01f);
}

// Can run more than once: awake schedules it after 0.01 s, and AdmobIntilization schedules it
// again once its own network is up. Each run copies the identifiers anew and registers the
// initialization handler again.
void AdsManager::LoadAds() {
    BannerAdUnitId = BannerAdUnitId_Android;
    InterstitialAdUnitId = InterstitialAdUnitId_Android;
    RewardedAdUnitId = RewardedAdUnitId_Android;
    MediationAdNetwork& net = mediationAds();
    // Registered before initializeSdk is called, so that the completion cannot arrive with no
    // handler in place.
    net.onSdkInitialized([ref = Ref<AdsManager>(this)] {
        if (ref) ref->OnSdkInitialized();
    });
    net.setSdkKey(maxSdkKey);
    net.initializeSdk();
}

void AdsManager::OnSdkInitialized() {
    log::message("MAX SDK Initialized");
    // Must be set before the calls below, because InitializeRewardedAds returns at once while it
    // is false.
    isMaxInitialized = true;
    InitializeMRecAds();
    InitializeRewardedAds();
}

// --- MRec

void AdsManager::InitializeMRecAds() {
    MediationAdNetwork& net = mediationAds();
    // Bottom left. It is shown only while a panel or an offer is open, and those block the move buttons
    // under it anyway.
    net.createView(MediationFormat::MRec, MRecAdUnitId, MediationPosition::BottomLeft);
    net.onLoaded(MediationFormat::MRec, bound(this, &AdsManager::OnMRecAdLoadedEvent));
    net.onLoadFailed(MediationFormat::MRec, bound(this, &AdsManager::OnMRecAdFailedEvent));
    net.onClicked(MediationFormat::MRec, bound(this, &AdsManager::OnMRecAdClickedEvent));
    net.onRevenuePaid(MediationFormat::MRec, bound(this, &AdsManager::AdRevenuePaidEvent));
}

void AdsManager::ShowMRECBanner() { mediationAds().showView(MediationFormat::MRec, MRecAdUnitId); }
void AdsManager::HideMRECBanner() { mediationAds().hideView(MediationFormat::MRec, MRecAdUnitId); }

void AdsManager::ShowMRECBannerPosition(MediationPosition position) {
    // The position is an argument of createView, so the view is created again with the new
    // position before it is shown.
    mediationAds().createView(MediationFormat::MRec, MRecAdUnitId, position);
    ShowMRECBanner();
}

void AdsManager::OnMRecAdLoadedEvent(const std::string&, const MediationAdInfo&) { log::message("MAX MRec ad loaded"); }
void AdsManager::OnMRecAdFailedEvent(const std::string&, const MediationErrorInfo& error) {
    log::message("MAX MRec ad failed to load with error code: " + std::string(mediationErrorCodeName(error.code)));
}
void AdsManager::OnMRecAdClickedEvent(const std::string&, const MediationAdInfo&) {
    log::message("MAX MRec ad clicked");
}

// --- Rewarded

void AdsManager::InitializeRewardedAds() {
    if (!isMaxInitialized) return;
    registerRewardedHandlers();
    LoadRewardedAd();
}

void AdsManager::registerRewardedHandlers() {
    MediationAdNetwork& net = mediationAds();
    constexpr auto f = MediationFormat::Rewarded;
    net.onLoaded(f, bound(this, &AdsManager::OnRewardedAdLoadedEvent));
    net.onLoadFailed(f, bound(this, &AdsManager::OnRewardedAdLoadFailedEvent));
    net.onHidden(f, bound(this, &AdsManager::OnRewardedAdHiddenEvent));
    net.onDisplayFailed(f, bound(this, &AdsManager::OnRewardedAdFailedToDisplayEvent));
    net.onReceivedReward(bound(this, &AdsManager::OnRewardedAdReceivedRewardEvent));
    net.onRevenuePaid(f, bound(this, &AdsManager::AdRevenuePaidEvent));
}

void AdsManager::LoadRewardedAd() {
    log::message("Rewarded loading start=>");
    // The sound setting is read again on every load. A missing "Audio" key counts as 1, so only a
    // stored 0 mutes the ads.
    MuteAudio();
    mediationAds().load(MediationFormat::Rewarded, RewardedAdUnitId);
}

bool AdsManager::IsVideoLoaded() {
    // The flag is tested first, so the network is not asked about an ad before the SDK is up.
    return isMaxInitialized && mediationAds().isReady(MediationFormat::Rewarded, RewardedAdUnitId);
}

void AdsManager::RequestVideo() {
    if (isMaxInitialized && !mediationAds().isReady(MediationFormat::Rewarded, RewardedAdUnitId)) LoadRewardedAd();
}

void AdsManager::ShowRewardedAd(CompletionCallback callback) {
    // Before the SDK is up the callback is neither kept nor called.
    if (!isMaxInitialized) return;
    // Stored before the ad is shown, because the outcome comes through notifications that look for
    // it here.
    Callback = std::move(callback);  // a callback still pending is dropped uncalled
    std::string text;
    if (mediationAds().isReady(MediationFormat::Rewarded, RewardedAdUnitId)) {
        AdmobIntilization::isPausedDuetoAd = true;
        mediationAds().show(MediationFormat::Rewarded, RewardedAdUnitId);
        text = "Max_rew";
    } else {
        // The caller is told false before the fallback starts. A reward from the primary network
        // takes another way, through isreward and the RewardedVideoAdCaller of callBackObject, and
        // never reaches this callback.
        finishPending(false);
        LoadRewardedAd();
        AdmobIntilization::isPausedDuetoAd = true;
        if (AdmobIntilization* primary = AdmobIntilization::_instance.get()) primary->ShowRewardAd();
        text = "Admob_rew";
    }
    // The text names the route that was taken, not whether an ad really appeared.
    report(text);
}

void AdsManager::finishPending(bool earned) {
    if (!Callback) return;
    CompletionCallback cb = std::move(Callback);
    // A moved-from std::function is left in an unspecified state, so only this assignment
    // guarantees that the emptiness test above works next time. The local copy keeps the callable
    // alive while it runs.
    Callback = nullptr;
    cb(earned);
}

void AdsManager::OnRewardedAdLoadedEvent(const std::string&, const MediationAdInfo&) {
    log::message("RewardedAd Loaded event");
    rewardRequestTime = 0;
}

void AdsManager::OnRewardedAdLoadFailedEvent(const std::string&, const MediationErrorInfo& error) {
    log::message("Rewarded Failed ToReceive with error code" + error.message);
    finishPending(false);
    if (rewardRequestTime < kMaxRetries) {
        ++rewardRequestTime;
        invoke("LoadRewardedAd", kRetrySeconds);
    }
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string&, const MediationErrorInfo& error) {
    log::message("RewardedAd FailedToShow with error code" + error.message);
    finishPending(false);
}

void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string&, const MediationAdInfo&) {
    log::message("Video event for EarnedReward=>");
    // Delivered before the reload, so a failure of the new load finds no callback to answer with
    // false.
    finishPending(true);
    rewardRequestTime = 0;
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdHiddenEvent(const std::string&, const MediationAdInfo&) {
    log::message("RewardedAd hidden event received");
    // If the reward came first, the callback is already empty and this does nothing. If the ad was
    // closed without a reward, the waiting request gets false here.
    finishPending(false);
    LoadRewardedAd();
}

// --- Interstitial

void AdsManager::InitializeInterstitialAds() {
    MediationAdNetwork& net = mediationAds();
    constexpr auto f = MediationFormat::Interstitial;
    net.onLoaded(f, bound(this, &AdsManager::OnInterstitialLoadedEvent));
    net.onLoadFailed(f, bound(this, &AdsManager::OnInterstitialLoadFailedEvent));
    net.onHidden(f, bound(this, &AdsManager::OnInterstitialHiddenEvent));
    net.onDisplayFailed(f, bound(this, &AdsManager::OnInterstitialAdFailedToDisplayEvent));
    net.onRevenuePaid(f, bound(this, &AdsManager::AdRevenuePaidEvent));
    LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
    // The guard sits here because the method is also reached by name through delayed invokes, not
    // only from callers that have checked the flag.
    if (!isMaxInitialized) return;
    log::message("Interstitial loading start=>");
    MuteAudio();
    mediationAds().load(MediationFormat::Interstitial, InterstitialAdUnitId);
}

void AdsManager::OnInterstitialLoadedEvent(const std::string&, const MediationAdInfo&) {
    log::message("Max Interstitial ad loaded");
    interRequestTime = 0;
}

void AdsManager::OnInterstitialLoadFailedEvent(const std::string&, const MediationErrorInfo& error) {
    log::message("Interstitial FailedToReceiveAd=>" + error.message);
    if (interRequestTime < kMaxRetries) {
        ++interRequestTime;
        invoke("LoadInterstitial", kRetrySeconds);
    }
}

void AdsManager::OnInterstitialAdFailedToDisplayEvent(const std::string&, const MediationErrorInfo&) {
    // Display failures share the counter with load failures. One that follows a good load raises
    // it from 0 to 1, which leaves two retries should the reload fail as well.
    if (interRequestTime < kMaxRetries) {
        ++interRequestTime;
        invoke("LoadInterstitial", kRetrySeconds);
    }
}

void AdsManager::OnInterstitialHiddenEvent(const std::string&, const MediationAdInfo&) {
    log::message("Interstitial ad is dismissed=>");
    // A planned reload after a normal close, so it does not count as a retry.
    invoke("LoadInterstitial", 0.5f);
}

void AdsManager::ShowInterstitial() {
    if (!isMaxInitialized) return;
    int32_t count = prefs().getInt(keys::AdmobCount);
    std::string text;
    // The stored count decides the route. From a stored 2, two calls write 3 and then 4; a call
    // that finds 4 turns to the mediation network and leaves the count unchanged.
    if (count != 4) {
        prefs().setInt(keys::AdmobCount, count + 1);
        log::message("AdmobCount" + std::to_string(count + 1));
        AdmobIntilization::isPausedDuetoAd = true;
        text = "Admob_Interstatial";
    } else if (mediationAds().isReady(MediationFormat::Interstitial, InterstitialAdUnitId)) {
        log::message("Showing interstitial");
        AdmobIntilization::isPausedDuetoAd = true;
        mediationAds().show(MediationFormat::Interstitial, InterstitialAdUnitId);
        text = "ApplovinMax_Interstitials";
    } else {
        log::message("Interstitial is not loaded");
        AdmobIntilization::isPausedDuetoAd = true;
        LoadInterstitial();
        text = "Admob_Interstatial_OnMaxFail";
    }
    report(text);
}

// Goes straight to the mediation ad, without touching "AdmobCount" or sending a report. If none is
// ready it does nothing and starts no load.
void AdsManager::ShowMaxInterstitial() {
    if (!mediationAds().isReady(MediationFormat::Interstitial, InterstitialAdUnitId)) return;
    log::message("Showing interstitial");
    AdmobIntilization::isPausedDuetoAd = true;
    mediationAds().show(MediationFormat::Interstitial, InterstitialAdUnitId);
}

// --- Banner

void AdsManager::RequestInter() {
    if (!isMaxInitialized) return;
    // Only ShowBanner turns bannerShowing on, so until a banner has been shown each call sets the
    // banner up again.
    if (!bannerShowing) InitializeBannerAds();
    if (!mediationAds().isReady(MediationFormat::Interstitial, InterstitialAdUnitId)) LoadInterstitial();
}

// Also the target of the banner retry: after a failed load the view is created again here, where
// the other kinds call load.
void AdsManager::InitializeBannerAds() {
    if (!isMaxInitialized) return;
    MediationAdNetwork& net = mediationAds();
    net.createView(MediationFormat::Banner, BannerAdUnitId, MediationPosition::TopCenter);
    // All four components are zero, alpha included, so the area behind the banner is transparent.
    net.setBannerBackgroundColor(BannerAdUnitId, Color{0, 0, 0, 0});
    net.onLoaded(MediationFormat::Banner, bound(this, &AdsManager::OnBannerAdLoadedEvent));
    net.onLoadFailed(MediationFormat::Banner, bound(this, &AdsManager::OnBannerAdLoadFailedEvent));
}

void AdsManager::OnBannerAdLoadedEvent(const std::string&, const MediationAdInfo& info) {
    isMaxBannerReady = true;
    log::message("Max Banner Loaded" + info.text());
    bannerCounter = 0;
}

void AdsManager::OnBannerAdLoadFailedEvent(const std::string&, const MediationErrorInfo& error) {
    // Until another load succeeds, ShowBanner now hides the banner instead of showing it.
    isMaxBannerReady = false;
    log::message("Max Banner Failed" + error.message);
    if (bannerCounter < kMaxRetries) {
        ++bannerCounter;
        invoke("InitializeBannerAds", kRetrySeconds);
    }
}

void AdsManager::ShowBanner() {
    // Without a loaded banner the request turns into a hide, which also resets bannerShowing once
    // the SDK is up.
    if (!isMaxBannerReady) return HideBanner();
    mediationAds().showView(MediationFormat::Banner, BannerAdUnitId);
    bannerShowing = true;
}

void AdsManager::HideBanner() {
    if (!isMaxInitialized) return;
    log::message("Hide Banner");
    mediationAds().hideView(MediationFormat::Banner, BannerAdUnitId);
    bannerShowing = false;
}

// --- Sound, revenue, reports

void AdsManager::MuteAudio() { mediationAds().setMuted(prefs().getInt(keys::Audio, 1) == 0); }

void AdsManager::AdRevenuePaidEvent(const std::string&, const MediationAdInfo& info) {
    // Both sides are lowercased, so "ADMOB" and "AdMob" match alike; revenue from other networks
    // is not logged here.
    if (lower(info.networkName) != lower("AdMob")) return;
    appMeasurement().logEvent("ad_impression", {{"ad_platform", std::string("AppLovin")},
                                                {"ad_source", info.networkName},
                                                {"ad_unit_name", info.adUnitIdentifier},
                                                {"ad_format", info.adFormat},
                                                {"value", info.revenue},
                                                {"currency", std::string("USD")}});
}

void AdsManager::report(const std::string& text) {
    if (AMAnalytics* metrics = AMAnalytics::inst.get()) metrics->ReportEvent("Ads", text);
}

void AdsManager::SelfDestroy() {
    // With the reference empty, the next manager to awake takes over instead of destroying itself
    // as a duplicate.
    instance.reset();
    world().destroy(object());
}

}  // namespace ff
