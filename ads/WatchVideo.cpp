/*
 * Shows a rewarded ad only when the network is reachable and the primary manager has one
 * available; otherwise the request ends without a message.
 */
#include "ads/WatchVideo.h"

#include "ads/AdmobIntilization.h"
#include "analytics/AMAnalytics.h"
#include "platform/connectivity.h"

namespace ff {

void WatchVideo::CallRewardedAd() {
    if (connectivity().reachability() == Reachability::NotReachable) return;
    AdmobIntilization* primary = AdmobIntilization::_instance.get();
    if (!primary || !primary->HasRewardedAvaiable()) return;
    primary->ShowRewardAd();
    // Comes after the show request, so refused requests are not counted.
    if (AMAnalytics* metrics = AMAnalytics::inst.get()) metrics->ReportEvent("ADS", "Rewarded", "ADMOB");
}

}  // namespace ff
