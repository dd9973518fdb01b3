// The primary network's rewarded ad asked for directly, without the mediation network or the ping:
// the rewarded buttons use it on low-memory devices ("AdsStop" 1). Main thread.
#pragma once

#include "platform/scene.h"

namespace ff {

class WatchVideo : public Behaviour {
public:
    static inline Ref<WatchVideo> instance;

    WatchVideo() { setHooks(0); }
    void start() override { instance = Ref<WatchVideo>(this); }

    void CallRewardedAd();
};

}  // namespace ff
