// The one long-lived owner of the mediation network. It starts the network with the SDK key, sets up
// the MRec and the rewarded ad once the network is up, reloads with at most three retries 5 s apart,
// shows a rewarded ad for a one-shot completion callback (falling back to the primary network when
// none is ready), paces interstitials by "AdmobCount", keeps the ads' sound in line with "Audio" and
// reports AdMob-served revenue as "ad_impression". A manager that a later scene brings destroys itself.
//
// Keys and unit identifiers are scene data; they are handed to the network only, never logged.
// Main thread: the mediation network notifies on it.
#pragma once

#include <functional>
#include <string>

#include "platform/ads_mediation.h"
#include "platform/scene.h"

namespace ff {

class AdsManager : public Behaviour {
public:
    using CompletionCallback = std::function<void(bool rewardEarned)>;

    static inline Ref<AdsManager> instance;

    // Scene data.
    std::string maxSdkKey;
    std::string BannerAdUnitId_Android;
    std::string InterstitialAdUnitId_Android;
    std::string RewardedAdUnitId_Android;
    std::string MRecAdUnitId;

    // The identifiers in use, copied by LoadAds; every network call uses these.
    static inline std::string BannerAdUnitId;
    static inline std::string InterstitialAdUnitId;
    static inline std::string RewardedAdUnitId;

    bool isMaxInitialized = false;  // never returns to false
    CompletionCallback Callback;    // the rewarded request waiting for its outcome
    int32_t interRequestTime = 0;   // interstitial retries since the last good load
    int32_t rewardRequestTime = 0;  // rewarded retries since the last good load or reward
    int32_t bannerCounter = 0;      // banner retries since the last good load
    bool isMaxBannerReady = false;
    static inline bool bannerShowing = false;

    AdsManager() { setHooks(0); }
    void awake() override;

    void LoadAds();
    void ShowRewardedAd(CompletionCallback callback);
    void ShowMRECBanner();
    void HideMRECBanner();
    void ShowMRECBannerPosition(MediationPosition position);
    bool IsVideoLoaded();
    void RequestVideo();
    void ShowInterstitial();
    void ShowMaxInterstitial();
    void RequestInter();
    void InitializeInterstitialAds();
    void ShowBanner();
    void HideBanner();
    void MuteAudio();
    void SelfDestroy();

    void InitializeMRecAds();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void LoadInterstitial();
    void InitializeBannerAds();

    // Notification handlers.
    void OnSdkInitialized();
    void OnMRecAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnMRecAdFailedEvent(const std::string& adUnitId, const MediationErrorInfo& error);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const MediationErrorInfo& error);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const MediationErrorInfo& error);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const MediationErrorInfo& error);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const MediationErrorInfo& error);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& info);
    void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const MediationErrorInfo& error);
    void AdRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& info);

    FF_METHODS(FF_METHOD(AdsManager, LoadAds), FF_METHOD(AdsManager, LoadRewardedAd),
               FF_METHOD(AdsManager, LoadInterstitial), FF_METHOD(AdsManager, InitializeBannerAds),
               FF_METHOD(AdsManager, ShowInterstitial), FF_METHOD(AdsManager, ShowBanner),
               FF_METHOD(AdsManager, HideBanner), FF_METHOD(AdsManager, RequestInter),
               FF_METHOD(AdsManager, RequestVideo), FF_METHOD(AdsManager, SelfDestroy))

private:
    // Calls the pending callback with `earned`, once, and clears it first (the callback may ask again).
    void finishPending(bool earned);
    void report(const std::string& text);
    void registerRewardedHandlers();
};

}  // namespace ff
