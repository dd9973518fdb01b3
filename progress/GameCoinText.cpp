/*
 * Refreshes only on being enabled; a balance that changes afterwards is not followed by this code.
 */
#include "progress/GameCoinText.h"

#include <string>

#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void GameCoinText::onEnable() {
    if (_mainCointext) _mainCointext->text = std::to_string(prefs().getInt(keys::Coin));
    if (_updateText) _updateText->checkVideoBtn();
}

}  // namespace ff
