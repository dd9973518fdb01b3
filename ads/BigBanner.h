// The switch that menus and gameplay screens call to show or hide the big banner: the mediation
// network's MRec. On a low-memory device ("AdsStop" 1) both do nothing. Which BigBanner object gets
// the call does not matter.
#pragma once

#include <string>

#include "platform/ads_primary.h"
#include "platform/scene.h"

namespace ff {

class BigBanner : public Behaviour {
public:
    static inline Ref<BigBanner> instance;
    // The primary network's medium-rectangle banner of RequestBanner.
    static inline PrimaryAd bannerView;

    // Scene data; the default is the network's published test banner unit.
    std::string bannerID = "ca-app-pub-3940256099942544/6300978111";
    PrimaryAdPosition adsPosition = PrimaryAdPosition::Bottom;

    // What the screens asked for, whether or not an MRec could be shown: the last request, and how many
    // of each (the menus' repeated hide is checked by these).
    bool visible = false;
    int showRequests = 0, hideRequests = 0;

    BigBanner() { setHooks(0); }
    void awake() override { instance = Ref<BigBanner>(this); }

    void bannerBigBannerShow();
    void bannerBigBannerHide();
    void RequestBanner();
    void HandleOnAdFailedToLoad(const std::string& message);

    FF_METHODS(FF_METHOD(BigBanner, bannerBigBannerShow), FF_METHOD(BigBanner, bannerBigBannerHide),
               FF_METHOD(BigBanner, RequestBanner))
};

}  // namespace ff
