// The mediation network's medium-rectangle ("big banner") ad. Shown and hidden by the menus and the
// pickup popups. Until the ad networks are wired in, show and hide only remember the request.
#pragma once

#include "platform/scene.h"

namespace ff {

class BigBanner : public Behaviour {
public:
    static inline Ref<BigBanner> instance;
    bool visible = false;
    int hideRequests = 0;
    int showRequests = 0;

    void awake() override { instance = Ref<BigBanner>(this); }
    void bannerBigBannerShow() {
        ++showRequests;
        visible = true;
    }
    void bannerBigBannerHide() {
        ++hideRequests;
        visible = false;
    }
};

}  // namespace ff
