/*
 * Sets up the menu from saved values and keeps the big banner down at first. awake prepares the
 * store and shows the balance, onEnable refreshes the caption, and start launches the banner
 * guard. The guard and checkbigbanner share NeedToHideBigBanner: clearing it stops the remaining
 * hide attempts.
 */
#include "menus/MainMenuManager.h"

#include <string>

#include "ads/BigBanner.h"
#include "analytics/AMAnalytics.h"
#include "menus/ChangeCharacter.h"
#include "menus/SoundManager.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
void playClip(int n) {
    if (SoundManager::instance) SoundManager::instance->playerSound(n);
}
}  // namespace

void MainMenuManager::awake() {
    instace = Ref<MainMenuManager>(this);
    // Runs before coinUpdate and the flag check, so both read an initialised store.
    runFirstRunInitialisation(prefs());
    coinUpdate(0);
    if (prefs().getInt(keys::FirstMainMenu) == 0) {
        prefs().setInt(keys::FirstMainMenu, 1);
        if (AMAnalytics::inst) AMAnalytics::inst->ReportEvent("FirstTimeEvent", "MainMenu");
    }
}

void MainMenuManager::onEnable() {
    if (startBtnText) startBtnText->text = "关卡 " + std::to_string(prefs().getInt(keys::LevelComp));
    ChangeCharacter::_isplayerIngame = false;
}

void MainMenuManager::start() { startRoutine(bigBannerGuard()); }

// The argument is ignored and the saved total shown, so a caller must store the new balance first.
void MainMenuManager::coinUpdate(int) {
    if (CoinsText) CoinsText->text = std::to_string(prefs().getInt(keys::Coin));
}

void MainMenuManager::startBtn() {
    playClip(0);
    world().loadScene("Level" + std::to_string(prefs().getInt(keys::LevelComp)));
}

void MainMenuManager::playClickSound() { playClip(2); }

void MainMenuManager::checkbigbanner() {
    // Cleared before showing, otherwise the guard's next pass would hide the banner again.
    NeedToHideBigBanner = false;
    if (BigBanner::instance) BigBanner::instance->bannerBigBannerShow();
}

Routine MainMenuManager::bigBannerGuard() {
    co_await wait(0);
    NeedToHideBigBanner = true;
    startRoutine(HideBigBannerRecursion());
}

Routine MainMenuManager::HideBigBannerRecursion() {
    // Four attempts, at about 0, 2, 4 and 6 seconds; each rechecks the conditions, so a change
    // between them takes effect.
    for (int i = 0; i < 4; ++i) {
        if (prefs().getInt(keys::AdsStop) == 0 && NeedToHideBigBanner && BigBanner::instance)
            BigBanner::instance->bannerBigBannerHide();
        co_await wait(2.0f);
    }
}

}  // namespace ff
