// Shows the primary network's interstitial behind a connectivity check: at the end of a level and when
// the player leaves a level for the main menu. No count and no interval: every such moment offers one,
// shown whenever one is loaded and the connection is usable. Main thread.
#pragma once

#include "platform/scene.h"

namespace ff {

class AdCaller : public Behaviour {
public:
    static inline Ref<AdCaller> inst;

    AdCaller() { setHooks(0); }
    void awake() override { inst = Ref<AdCaller>(this); }

    void checkInter();
    // The check's answer. Static: it must still run when this caller's scene has been left meanwhile.
    static void ShowAds(bool usable);

    FF_METHODS(FF_METHOD(AdCaller, checkInter))
};

}  // namespace ff
