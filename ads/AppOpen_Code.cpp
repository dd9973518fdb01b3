/*
 * Loading and showing are separate steps joined by the field ad: a successful load fills it
 * together with loadTime, a show uses only what is already there, and the closing handlers empty
 * it and load the next one. The startup routine and a return to the app go through the same show
 * method, so both obey the paused flag and the age limit.
 */
#include "ads/AppOpen_Code.h"

#include "ads/AdmobIntilization.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void AppOpen_Code::start() { startRoutine(startUp()); }

Routine AppOpen_Code::startUp() {
    co_await wait(0.5f);
    LoadOpenApp();
    co_await wait(3.0f);
    // The first start only stores the 1. The ad loaded above is kept and can still appear on a
    // later return to the app.
    if (prefs().getInt(keys::AppOpenFirstTime) != 0)
        ShowAppOpenAdIfAvailable();
    else
        prefs().setInt(keys::AppOpenFirstTime, 1);
}

void AppOpen_Code::onAppPause(bool paused) {
    if (!paused) ShowAppOpenAdIfAvailable();
}

void AppOpen_Code::LoadOpenApp() {
    primaryAds().loadAppOpen(AppOpenId, screenOrientation,
                             [self = Ref<AppOpen_Code>(this)](PrimaryAd loaded, const std::string& error) {
                                 AppOpen_Code* me = self.get();
                                 // With the behaviour gone nobody would hold the loaded ad, so it
                                 // is destroyed right here.
                                 if (!me) return primaryAds().destroy(loaded);
                                 if (!loaded) {
                                     log::message("Failed to load the ad. (reason: " + error + ")");
                                     return;
                                 }
                                 me->ad = loaded;
                                 me->loadTime = device().unixTimeSeconds();
                             });
}

void AppOpen_Code::ShowAppOpenAdIfAvailable() {
    if (AdmobIntilization::isPausedDuetoAd) {
        // The flag excuses a single attempt; once it is cleared, the next return may show an ad
        // again.
        AdmobIntilization::isPausedDuetoAd = false;
        return;
    }
    if (!ad || isShowingAd || !loadTime) return;
    double ageHours = static_cast<double>(device().unixTimeSeconds() - *loadTime) / 3600.0;
    // An ad loaded 14399 s ago is just under 4 hours old and passes; at 14400 s the age is exactly
    // 4.0 and it is refused.
    if (ageHours >= kMaxAgeHours) return;

    Ref<AppOpen_Code> self(this);
    // The handlers keep their own copy of the handle, because ad may hold something else by the
    // time they run.
    PrimaryAd shown = ad;
    AppOpenHandlers h;
    h.presented = [self] {
        log::message("Displayed app open ad");
        if (self) self->isShowingAd = true;
    };
    h.impressionRecorded = [] { log::message("Recorded ad impression"); };
    h.paid = [](const std::string& currency, int64_t value) {
        log::message("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
    };
    h.dismissed = [self, shown] {
        log::message("Closed app open ad");
        primaryAds().destroy(shown);
        if (AppOpen_Code* me = self.get()) {
            me->ad = {};
            me->isShowingAd = false;
            me->LoadOpenApp();
        }
    };
    h.failedToPresent = [self, shown](const std::string& message) {
        log::message("Failed to present the ad (reason: " + message + ")");
        if (AppOpen_Code* me = self.get()) {
            // The comparison keeps a newer ad, loaded in the meantime, from being dropped.
            if (me->ad == shown) me->ad = {};
            me->LoadOpenApp();
        }
    };
    primaryAds().setAppOpenHandlers(ad, std::move(h));
    primaryAds().show(ad);
}

}  // namespace ff
