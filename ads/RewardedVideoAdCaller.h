// A rewarded-video offer: weapon, heart and skin pickups in a level, revive, double coins, skin unlock
// and free upgrade. Its watch button checks the connection and asks the mediation manager for a
// rewarded ad (which falls back to the primary network); VideoWatches grants the reward the flags name,
// once per watched video, by either path. On a low-memory device the primary network is asked directly.
// Main thread.
#pragma once

#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class Player;
class PlayerHealth;
class UpgradeSkillScript;

class RewardedVideoAdCaller : public Behaviour {
public:
    // Scene data.
    Ref<Player> _player;
    Ref<PlayerHealth> _playerHealth;
    bool isWeapon = false, isArcherget = false, isGunget = false;  // sword, bow, gun
    bool isHeart = false;
    bool isRevive = false;
    bool isDouble = false;
    bool isChrUnlock = false;
    bool isGetPlayer = false;
    bool isGetUpgrade = false;
    Ref<Image> _toOpen;                   // the offer's icon
    std::vector<Sprite> openSpr;          // icons: 0 sword, 1 heart, 2 bow, 3 gun
    Ref<Object> GetPlayer;                // preview of the skin found in the level
    Ref<Animator> reviAnima;              // the revive countdown
    Ref<Object> btn;                      // the double-coins button
    Ref<Text> cointext, mainCointext;     // the level's coins, the balance
    Ref<Object> coinAnima;                // restarted by switching it off and on
    Ref<UpgradeSkillScript> _updateText;  // the skill upgrade panel

    // Coins earned in the finished level; set when the win or the lose panel opens.
    static inline int32_t coinsGet = 0;

    RewardedVideoAdCaller() { setHooks(0); }

    void WatchRewardedVideo();  // the watch button
    void forcheck();            // the popup's content, when a paid pickup is touched
    void VideoWatches();        // grants this offer's reward
    void ShowAds(bool usable);  // the connectivity check's answer

    FF_METHODS(FF_METHOD(RewardedVideoAdCaller, WatchRewardedVideo), FF_METHOD(RewardedVideoAdCaller, forcheck),
               FF_METHOD(RewardedVideoAdCaller, VideoWatches))

private:
    void showIcon(int sprite);
    void grantWeapon(void (Player::*equip)(), bool& flag);
    void grantHeart();
    void grantRevive();
    void grantDouble();
    void grantFoundSkin();
    void grantUpgrade();
};

}  // namespace ff
