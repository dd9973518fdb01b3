// A rewarded-video offer: the flags say which reward the video grants when watched.
// No ad network answers yet: the watch button says there is no video, and declining is the way out.
#pragma once

#include <vector>

#include "ads/BigBanner.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class RewardedVideoAdCaller : public Behaviour {
public:
    bool isWeapon = false;
    bool isHeart = false;
    bool isGetPlayer = false;
    bool isGunget = false;
    bool isArcherget = false;
    Ref<Image> _toOpen;           // the offer's icon
    std::vector<Sprite> openSpr;  // icons: 0 sword, 1 heart, 2 bow, 3 gun
    Ref<Object> GetPlayer;        // preview of the character found in the level
    Ref<Text> status;             // where the watch button answers

    // Prepares the offer's content for the first flag set: its icon, or the character preview.
    void forcheck() {
        int icon = isWeapon ? 0 : isHeart ? 1 : isArcherget ? 2 : isGunget ? 3 : -1;
        if (isWeapon || isHeart || isGetPlayer || isArcherget || isGunget) {
            if (Image* img = _toOpen.get()) {
                img->object().setActive(icon >= 0);
                if (icon >= 0 && static_cast<size_t>(icon) < openSpr.size())
                    img->sprite = openSpr[static_cast<size_t>(icon)];
            }
            if (Object* preview = GetPlayer.get()) preview->setActive(isGetPlayer);
            if (BigBanner* banner = BigBanner::instance.get()) banner->bannerBigBannerShow();
        }
        if (Text* t = status.get()) t->text.clear();
    }
    // The watch button.
    void WatchRewardedVideo() {
        log::message("no video available");
        if (Text* t = status.get()) t->text = "no video available";
    }

    FF_METHODS(FF_METHOD(RewardedVideoAdCaller, forcheck), FF_METHOD(RewardedVideoAdCaller, WatchRewardedVideo))
};

}  // namespace ff
