/*
 * Records every show or hide request first and then passes it to AdsManager, so the counters move
 * even when the low-memory mark or an absent manager stops the call. RequestBanner works apart
 * from this and prepares a medium rectangle of the primary network, which it leaves hidden.
 */
#include "ads/BigBanner.h"

#include "ads/AdsManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
bool lowMemoryDevice() { return prefs().getInt(keys::AdsStop) == 1; }
}  // namespace

void BigBanner::bannerBigBannerShow() {
    ++showRequests;
    visible = true;
    if (lowMemoryDevice()) return;
    if (AdsManager* mediation = AdsManager::instance.get()) mediation->ShowMRECBanner();
}

void BigBanner::bannerBigBannerHide() {
    ++hideRequests;
    visible = false;
    if (lowMemoryDevice()) return;
    if (AdsManager* mediation = AdsManager::instance.get()) mediation->HideMRECBanner();
}

void BigBanner::RequestBanner() {
    if (lowMemoryDevice()) return;
    PrimaryAdNetwork& net = primaryAds();
    // The handle is static, so a request from any BigBanner object replaces the same banner.
    net.destroy(bannerView);
    bannerView = net.createBanner(bannerID, PrimaryAdSize::mediumRectangle(), adsPosition);
    net.onBannerLoadFailed(bannerView, [self = Ref<BigBanner>(this)](const std::string& message) {
        if (self) self->HandleOnAdFailedToLoad(message);
    });
    net.load(bannerView);
    net.hideBanner(bannerView);
}

void BigBanner::HandleOnAdFailedToLoad(const std::string& message) {
    log::message("HandleFailedToReceiveAd event received with message: " + message);
}

}  // namespace ff
