/*
 * Fills the coin label from the saved balance on enabling; closing raises the main menu's hide
 * flag first, then hides the big banner if one exists.
 */
#include "progress/ShopScript.h"

#include <string>

#include "ads/BigBanner.h"
#include "menus/MainMenuManager.h"
#include "menus/SoundManager.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void ShopScript::onEnable() {
    if (_mainCointext) _mainCointext->text = std::to_string(prefs().getInt(keys::Coin));
}

void ShopScript::playClickSound() { SoundManager::play(2); }

void ShopScript::cross() {
    MainMenuManager::NeedToHideBigBanner = true;
    if (BigBanner* banner = BigBanner::instance.get()) banner->bannerBigBannerHide();
}

}  // namespace ff
