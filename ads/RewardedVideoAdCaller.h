// A rewarded-video offer: the flags say which reward the video grants when watched.
// The ad flow itself comes with the ad networks; the flags are what the player's popups set and clear.
#pragma once

#include "platform/scene.h"

namespace ff {

class RewardedVideoAdCaller : public Behaviour {
public:
    bool isWeapon = false;
    bool isHeart = false;
    bool isGetPlayer = false;
    bool isGunget = false;
    bool isArcherget = false;
};

}  // namespace ff
