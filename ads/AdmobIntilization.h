// The primary ad network's side: starts the network, keeps one banner, one interstitial and one
// rewarded ad of it loaded (each request replaces the object of its kind), shows them on request, and
// owns the paused-due-to-ad flag. The network may notify on a worker thread: an earned reward only sets
// `isreward`, which the next frame's update() turns into the offer's reward; everything else reaches
// this behaviour through the network's next-frame executor. Once the network is up it starts the
// mediation manager a second time, unless the device is a low-memory one ("AdsStop" 1).
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "platform/ads_primary.h"
#include "platform/scene.h"

namespace ff {

class AdmobIntilization : public Behaviour {
public:
    static inline Ref<AdmobIntilization> _instance;  // the most recently started one
    static inline PrimaryAd bannerView;
    static inline PrimaryAd interstitial;
    static inline PrimaryAd rewardedAd;
    // Set before every full-screen ad so that coming back from it is not taken for a return from the
    // background; read and cleared by the app-open ads.
    static inline bool isPausedDuetoAd = false;

    // Scene data; the defaults are the network's published test units.
    std::string bannerID = "ca-app-pub-3940256099942544/6300978111";
    std::string interstitialID = "ca-app-pub-3940256099942544/1033173712";
    std::string rewardID = "ca-app-pub-3940256099942544/5224354917";
    PrimaryAdPosition adPosition = PrimaryAdPosition::Bottom;
    // The offer whose RewardedVideoAdCaller gets this network's rewards; set just before a request.
    Ref<Object> callBackObject;
    // A reward was earned and waits for the next frame. Shared with the network's worker thread, which
    // may still hold the handler after this behaviour is gone.
    std::shared_ptr<std::atomic<bool>> isreward = std::make_shared<std::atomic<bool>>(false);

    void start() override;
    void update() override;  // the reward hand-off

    void RequestBanner();
    void bannerShow();
    void bannerHide();
    void RequestInterstitial();
    bool HasAdmobInterstialAvaible();
    void ShowInterstialAd();
    void RequesRewardAd();
    bool HasRewardedAvaiable();
    void ShowRewardAd();
    void HandleInterstitialClosed();
    void HandleRewardedAdClosed();
    // The earned-reward notification, on any thread: sets `flag` (the `isreward` of `self`) and hands
    // the scheduling of DelayRequest to the next frame.
    static void HandleUserEarnedReward(const std::shared_ptr<std::atomic<bool>>& flag, Ref<AdmobIntilization> self);
    void DelayRequest();

    FF_METHODS(FF_METHOD(AdmobIntilization, DelayRequest), FF_METHOD(AdmobIntilization, bannerShow),
               FF_METHOD(AdmobIntilization, bannerHide))

private:
    void onInitialized();  // main thread, the frame after the network is up
};

}  // namespace ff
