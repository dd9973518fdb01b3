#include "content/AdObjects.h"

#include "ads/AdCaller.h"
#include "ads/AdmobIntilization.h"
#include "ads/AdsIds.h"
#include "ads/AdsManager.h"
#include "ads/AppOpen_Code.h"
#include "ads/InternetConnectivity.h"
#include "ads/WatchVideo.h"

namespace ff {

void addAdManagers(World& w) {
    w.createObject("AdsIds").add<AdsIds>();
    auto& mediation = w.createObject("AdsManager").add<AdsManager>();
    mediation.maxSdkKey = "fistfall-test-sdk-key";
    mediation.BannerAdUnitId_Android = "fistfall-test-banner";
    mediation.InterstitialAdUnitId_Android = "fistfall-test-interstitial";
    mediation.RewardedAdUnitId_Android = "fistfall-test-rewarded";
    mediation.MRecAdUnitId = "fistfall-test-mrec";

    // One object for the run: the menu's interstitial check starts as a level is left, and rewards of
    // the primary network can end in any scene. The splash may hand over to the menu before its own
    // object has woken, so look for the object too: two would show app-open ads to each other's return
    // without end.
    if (InternetConnectivity::_instance || w.find("AdServices")) return;
    Object& services = w.createObject("AdServices");
    w.dontDestroyOnLoad(services);
    services.add<AdmobIntilization>().adPosition = PrimaryAdPosition::Bottom;
    auto& checker = services.add<InternetConnectivity>();
    checker.pingValue = 300;
    services.add<WatchVideo>();
    auto& appOpen = services.add<AppOpen_Code>();
    appOpen.AppOpenId = "ca-app-pub-3940256099942544/9257395921";
    appOpen.screenOrientation = ScreenOrientation::LandscapeLeft;
}

void addLevelAdCaller(World& w) { w.createObject("AdCaller").add<AdCaller>(); }

}  // namespace ff
