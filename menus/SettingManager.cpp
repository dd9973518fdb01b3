/*
 * Turns switch states into saved 0 or 1 values and handles the privacy and close buttons. No
 * setting is cached here: the music and sound managers read the saved values themselves, so each
 * store comes before the call that depends on it.
 */
#include "menus/SettingManager.h"

#include "ads/BigBanner.h"
#include "menus/MainMenuManager.h"
#include "menus/PrivacyPolicyLink.h"
#include "menus/SoundManager.h"
#include "platform/device.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr int kClickClip = 2;
}

void SettingManager::OnoffSound(bool ischeck) {
    prefs().setInt(keys::Sound, ischeck ? 1 : 0);
    SoundManager::play(kClickClip);
}

void SettingManager::OnoffMusic(bool ischeck) {
    prefs().setInt(keys::Music, ischeck ? 1 : 0);
    // Must follow the write, because checkMusic reads the stored value: false has stored 0 and
    // starts the music, true has stored 1 and stops it.
    if (_musicManager) _musicManager->checkMusic();
    SoundManager::play(kClickClip);
}

void SettingManager::OnoffVibrate(bool ischeck) {
    prefs().setInt(keys::Vibrate, ischeck ? 1 : 0);
    SoundManager::play(kClickClip);
}

void SettingManager::PriviacyPolicy() {
    device().openURL(privacyPolicyUrl());
    SoundManager::play(kClickClip);
}

void SettingManager::cross() {
    MainMenuManager::NeedToHideBigBanner = true;
    if (BigBanner* banner = BigBanner::instance.get()) banner->bannerBigBannerHide();
}

}  // namespace ff
