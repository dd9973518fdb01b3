/*
 * Turns a press of the watch button into a rewarded ad, and a watched ad into a reward. With
 * AdsStop at 1 the press goes to WatchVideo and this object is left in the primary network's
 * callBackObject; otherwise the connectivity check answers into ShowAds, which calls VideoWatches
 * once the ad is earned. forcheck and VideoWatches both act on the first flag they find set, each
 * in its own order. The callbacks test their Ref first, because an answer can come after this
 * object is gone.
 */
#include "ads/RewardedVideoAdCaller.h"

#include <exception>

#include "ads/AdmobIntilization.h"
#include "ads/AdsManager.h"
#include "ads/BigBanner.h"
#include "ads/InternetConnectivity.h"
#include "ads/WatchVideo.h"
#include "level/EnemyCountManager.h"
#include "menus/PlayerSkinInGame.h"
#include "menus/SelectionPanelScript.h"
#include "level/LevelManager.h"
#include "level/RevivePanelScript.h"
#include "menus/SoundManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "progress/SaveKeys.h"
#include "progress/UpgradeSkillScript.h"

namespace ff {

namespace {

bool lowMemoryDevice() { return prefs().getInt(keys::AdsStop) == 1; }

void bigBanner(bool show) {
    if (BigBanner* banner = BigBanner::instance.get())
        show ? banner->bannerBigBannerShow() : banner->bannerBigBannerHide();
}

void vibrate() {
    if (SoundManager* s = SoundManager::instance.get()) s->vibration();
}

}  // namespace

void RewardedVideoAdCaller::WatchRewardedVideo() {
    if (lowMemoryDevice()) {
        if (WatchVideo* direct = WatchVideo::instance.get()) direct->CallRewardedAd();
        if (AdmobIntilization* primary = AdmobIntilization::_instance.get())
            primary->callBackObject = Ref<Object>(object());
    } else if (InternetConnectivity* checker = InternetConnectivity::_instance.get()) {
        // While an earlier check is still running this request is dropped, so a second press only
        // logs and plays its sound.
        checker->CheckInternetConnection([self = Ref<RewardedVideoAdCaller>(this)](bool usable, const auto&) {
            if (self) self->ShowAds(usable);
        });
    }
    log::message("is it workin");
    SoundManager::play(2);
}

void RewardedVideoAdCaller::ShowAds(bool usable) {
    if (!usable || lowMemoryDevice()) return;
    try {
        // The primary network may serve the ad as the fallback, so the object to notify is stored
        // before the request goes out.
        if (AdmobIntilization* primary = AdmobIntilization::_instance.get())
            primary->callBackObject = Ref<Object>(object());
        if (AdsManager* mediation = AdsManager::instance.get())
            mediation->ShowRewardedAd([self = Ref<RewardedVideoAdCaller>(this)](bool earned) {
                if (!earned) {
                    log::message("video ad successfully not seen");
                    return;
                }
                log::message("video ad successfully seen");
                if (self) self->VideoWatches();
            });
    } catch (const std::exception&) {
        // a rewarded ad that cannot start leaves the offer open to try again
    }
}

void RewardedVideoAdCaller::showIcon(int sprite) {
    if (Image* icon = _toOpen.get()) {
        icon->object().setActive(true);
        // With two sprites in openSpr, index 2 keeps the image's earlier picture instead of
        // reading past the end. Only the upper bound is tested, so callers must not pass a
        // negative index.
        if (sprite < static_cast<int>(openSpr.size())) icon->sprite = openSpr[static_cast<size_t>(sprite)];
    }
    bigBanner(true);
}

// isDouble, isChrUnlock and isGetUpgrade match no branch, so for those offers this call changes
// nothing.
void RewardedVideoAdCaller::forcheck() {
    if (isWeapon) {
        showIcon(0);
    } else if (isHeart) {
        showIcon(1);
    } else if (isGetPlayer) {
        if (Image* icon = _toOpen.get()) icon->object().setActive(false);
        if (Object* preview = GetPlayer.get()) {
            // The skin number goes in before the preview is activated, so code that runs on
            // activation already finds it.
            if (auto* figure = preview->get<PlayerSkinInGame>()) figure->PlayerSel = Player::_skinSelectedNum;
            preview->setActive(true);
        }
        bigBanner(true);
    } else if (isRevive) {
        if (auto* panel = object().get<RevivePanelScript>()) panel->isReviveBtnPress = true;
        if (Animator* countdown = reviAnima.get()) countdown->setEnabled(false);
    } else if (isArcherget) {
        showIcon(2);
    } else if (isGunget) {
        showIcon(3);
    }
}

// The weapon and heart grants clear their own flag. The other flags stay set and would grant
// again, so this must be called once per watched video.
void RewardedVideoAdCaller::VideoWatches() {
    bigBanner(false);
    if (isWeapon)
        grantWeapon(&Player::sword, isWeapon);
    else if (isArcherget)
        grantWeapon(&Player::Archer, isArcherget);
    else if (isGunget)
        grantWeapon(&Player::gun, isGunget);
    else if (isHeart)
        grantHeart();
    else if (isRevive)
        grantRevive();
    else if (isDouble)
        grantDouble();
    else if (isChrUnlock) {
        if (auto* panel = object().getInParent<SelectionPanelScript>()) panel->OnWatchVideo();
    } else if (isGetPlayer)
        grantFoundSkin();
    else if (isGetUpgrade)
        grantUpgrade();
}

// equip and flag must belong together: for the bow, VideoWatches passes Player::Archer with
// isArcherget, and the reference lets the last line clear that very member.
void RewardedVideoAdCaller::grantWeapon(void (Player::*equip)(), bool& flag) {
    if (Player* p = _player.get()) {
        (p->*equip)();
        if (Object* pick = p->PickObject.get()) pick->setActive(false);
        p->isMove = false;
    }
    SoundManager::play(9);
    vibrate();
    object().setActive(false);
    flag = false;
}

void RewardedVideoAdCaller::grantHeart() {
    if (PlayerHealth* health = _playerHealth.get()) {
        float full = static_cast<float>(prefs().getInt(keys::HpObtain));
        // With HpObtain at 150 and 40 health left, health becomes 150 and the bar full. Health at
        // or above 150 is left alone, but the effect and sound still play.
        if (health->currentHealth < full) {
            health->currentHealth = full;
            if (Image* bar = health->_HealthBarUI.get()) bar->fillAmount = 1;
        }
        if (ParticleSystem* heal = health->healPart.get()) heal->play();
    }
    if (Player* p = _player.get()) p->isMove = false;
    SoundManager::play(12);
    vibrate();
    object().setActive(false);
    isHeart = false;
}

void RewardedVideoAdCaller::grantRevive() {
    if (LevelManager* level = LevelManager::instance.get()) level->SpawnPlayer();
    vibrate();
    SoundManager::play(12);
    if (EnemyCountManager* enemies = EnemyCountManager::instance.get())
        if (Object* parent = enemies->EnemiesParent.get()) parent->setActive(true);
    // This function does not repoint _player, so it still names the player who died; that object
    // goes only after SpawnPlayer has run.
    if (Player* dead = _player.get()) world().destroy(dead->object());
}

void RewardedVideoAdCaller::grantDouble() {
    // With 50 coins earned and a saved balance of 300, coinsGet becomes 100, the text +100 and the
    // balance 400. coinsGet is static, so other offers also see the doubled value until it is set
    // again.
    coinsGet *= 2;
    if (Object* b = btn.get()) b->setActive(false);
    if (Text* t = cointext.get()) t->text = "+" + std::to_string(coinsGet);
    int32_t balance = prefs().getInt(keys::Coin) + coinsGet;
    prefs().setInt(keys::Coin, balance);
    if (Text* t = mainCointext.get()) t->text = std::to_string(balance);
    if (Object* anim = coinAnima.get()) {
        anim->setActive(false);
        anim->setActive(true);
    }
    if (UpgradeSkillScript* upgrades = _updateText.get()) upgrades->checkVideoBtn();
}

void RewardedVideoAdCaller::grantUpgrade() {
    if (UpgradeSkillScript* upgrades = _updateText.get()) {
        upgrades->isVideo = true;
        upgrades->UpgradeSkills();
        upgrades->checkVideoBtn();
    }
}

void RewardedVideoAdCaller::grantFoundSkin() {
    if (Player* p = _player.get()) {
        p->SkinsUpdated();
        if (Object* pick = p->PickObject.get()) pick->setActive(false);
        p->isMove = false;
    }
    SoundManager::play(9);
    vibrate();
    object().setActive(false);
}

}  // namespace ff
