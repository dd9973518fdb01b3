/*
 * Requests for the three ad kinds follow one pattern: destroy the old object, create a new one,
 * attach its handlers where it has some, then load it. Closing a full-screen ad runs the request
 * again, so the next one is on its way. Handlers carry a Ref that is resolved only in the next
 * frame, so a notification that arrives after the behaviour is gone has no effect on it. The ad
 * handles are static and therefore shared by all instances, while the reward flag belongs to one.
 */
#include "ads/AdmobIntilization.h"

#include <exception>

#include "ads/AdsManager.h"
#include "ads/RewardedVideoAdCaller.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {

// A notification handler that may run on the network's worker thread: it touches nothing of ours
// there, and hands `fn` to the next frame, where the behaviour is looked at only if it still lives.
template <class Fn>
std::function<void()> onMainThread(Ref<AdmobIntilization> self, Fn fn) {
    return [self, fn] {
        primaryAds().executeInUpdate([self, fn] {
            if (AdmobIntilization* a = self.get()) fn(*a);
        });
    };
}

}  // namespace

void AdmobIntilization::start() {
    // The completion may run on the network's thread: it logs and hands the rest to the next frame.
    primaryAds().initialize([self = Ref<AdmobIntilization>(this)] {
        log::message("Initialization complete.");
        primaryAds().executeInUpdate([self] {
            if (AdmobIntilization* a = self.get()) a->onInitialized();
        });
    });
    _instance = Ref<AdmobIntilization>(this);
}

void AdmobIntilization::onInitialized() {
    RequestBanner();
    RequestInterstitial();
    RequesRewardAd();
    if (prefs().getInt(keys::AdsStop) != 1)
        if (AdsManager* mediation = AdsManager::instance.get()) mediation->invoke("LoadAds", 1.0f);
}

void AdmobIntilization::update() {
    // The exchange reads and clears the flag in one atomic step; with a separate read and write, a
    // reward stored by the worker thread in between would be wiped out.
    if (!isreward->exchange(false)) return;
    try {
        // The flag is already cleared at this point, so a reward whose target is gone or has no
        // RewardedVideoAdCaller is used up without effect.
        if (Object* target = callBackObject.get())
            if (auto* caller = target->get<RewardedVideoAdCaller>()) caller->VideoWatches();
    } catch (const std::exception&) {
        // a broken offer must not stop the frame
    }
}

// --- Banner

void AdmobIntilization::RequestBanner() {
    PrimaryAdNetwork& net = primaryAds();
    // The handle is about to be overwritten, so the old banner has to be destroyed while it can
    // still be reached.
    net.destroy(bannerView);
    bannerView = net.createBanner(bannerID, net.landscapeAnchoredAdaptiveBannerSize(320), adPosition);
    net.load(bannerView);
}

void AdmobIntilization::bannerShow() {
    if (bannerView)
        primaryAds().showBanner(bannerView);
    else
        RequestBanner();
}

void AdmobIntilization::bannerHide() {
    if (bannerView) primaryAds().hideBanner(bannerView);
}

// --- Interstitial

void AdmobIntilization::RequestInterstitial() {
    PrimaryAdNetwork& net = primaryAds();
    net.destroy(interstitial);
    interstitial = net.createInterstitial(interstitialID);
    // The close handler is attached before the load starts, so it is in place whenever the ad gets
    // shown.
    net.onClosed(interstitial, onMainThread(Ref<AdmobIntilization>(this),
                                            [](AdmobIntilization& a) { a.HandleInterstitialClosed(); }));
    net.load(interstitial);
}

// Not a pure query: an interstitial that is not loaded, even one still loading, is replaced by a
// fresh request. The second isLoaded call therefore asks about the new object.
bool AdmobIntilization::HasAdmobInterstialAvaible() {
    if (!primaryAds().isLoaded(interstitial)) RequestInterstitial();
    return primaryAds().isLoaded(interstitial);
}

void AdmobIntilization::ShowInterstialAd() {
    primaryAds().show(interstitial);
    isPausedDuetoAd = true;
}

void AdmobIntilization::HandleInterstitialClosed() { RequestInterstitial(); }

// --- Rewarded

void AdmobIntilization::RequesRewardAd() {
    PrimaryAdNetwork& net = primaryAds();
    net.destroy(rewardedAd);
    rewardedAd = net.createRewarded(rewardID);
    Ref<AdmobIntilization> self(this);
    // This handler is not wrapped in onMainThread: it stores the atomic flag directly on the
    // notifying thread and defers only the reload.
    net.onEarnedReward(rewardedAd, [self, flag = isreward] { HandleUserEarnedReward(flag, self); });
    net.onClosed(rewardedAd, onMainThread(self, [](AdmobIntilization& a) { a.HandleRewardedAdClosed(); }));
    net.load(rewardedAd);
}

bool AdmobIntilization::HasRewardedAvaiable() {
    if (!primaryAds().isLoaded(rewardedAd)) RequesRewardAd();
    return primaryAds().isLoaded(rewardedAd);
}

// Without a loaded ad this only starts a request; nothing is shown and the paused flag stays as it
// was.
void AdmobIntilization::ShowRewardAd() {
    if (primaryAds().isLoaded(rewardedAd)) {
        primaryAds().show(rewardedAd);
        isPausedDuetoAd = true;
    } else {
        RequesRewardAd();
    }
}

void AdmobIntilization::HandleRewardedAdClosed() { RequesRewardAd(); }

void AdmobIntilization::HandleUserEarnedReward(const std::shared_ptr<std::atomic<bool>>& flag,
                                               Ref<AdmobIntilization> self) {
    flag->store(true);
    // The invoke call touches the behaviour, so it waits for the main thread; only the flag may be
    // written on the notifying thread.
    primaryAds().executeInUpdate([self] {
        if (AdmobIntilization* a = self.get()) a->invoke("DelayRequest", 0.1f);
    });
}

void AdmobIntilization::DelayRequest() { RequesRewardAd(); }

}  // namespace ff
