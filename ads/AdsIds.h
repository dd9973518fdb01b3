// Decides once per start whether this is a low-memory device (below 2000 MB) and, if so, records it for
// good as "AdsStop" 1: the big banner then stays off and rewarded videos come from the primary network
// alone. One instance survives scene loads; a later copy destroys itself.
#pragma once

#include "platform/scene.h"

namespace ff {

class AdsIds : public Behaviour {
public:
    static inline Ref<AdsIds> instance;
    static constexpr int kLowMemoryMB = 2000;

    AdsIds() { setHooks(0); }
    void awake() override;
};

}  // namespace ff
