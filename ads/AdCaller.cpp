/*
 * An offer passes several gates in turn: the asynchronous connection check, whose answer arrives
 * in ShowAds, then the platform's own reachability, then a loaded interstitial on the primary
 * network. If one of them says no, nothing is shown and no event is reported.
 */
#include "ads/AdCaller.h"

#include <exception>

#include "ads/AdmobIntilization.h"
#include "ads/InternetConnectivity.h"
#include "analytics/AMAnalytics.h"
#include "platform/connectivity.h"
#include "platform/log.h"

namespace ff {

void AdCaller::checkInter() {
    if (InternetConnectivity* checker = InternetConnectivity::_instance.get())
        checker->CheckInternetConnection([](bool usable, const std::shared_ptr<Ping>&) { ShowAds(usable); });
}

void AdCaller::ShowAds(bool usable) {
    if (!usable) return;
    try {
        if (connectivity().reachability() == Reachability::NotReachable) return;
        AdmobIntilization* primary = AdmobIntilization::_instance.get();
        // The availability query requests a new ad when none is loaded, so an offer skipped here
        // still prepares a later one.
        if (!primary || !primary->HasAdmobInterstialAvaible()) return;
        primary->ShowInterstialAd();
        log::message("AdmobAd");
        if (AMAnalytics* metrics = AMAnalytics::inst.get()) metrics->ReportEvent("ADS", "Intersitial", "ADMOB");
    } catch (const std::exception&) {
        // an interstitial that cannot be shown is simply not shown
    }
}

}  // namespace ff
