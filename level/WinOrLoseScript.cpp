/*
 * Settles the level's coins when an end panel opens. onEnable runs the win or lose branch, saves
 * the reward at once and starts delay(), which fills in the texts afterwards and then asks for an
 * interstitial check. The member coin carries the reward between the two, so delay() can clear the
 * shared CoinsCollector.
 */
#include "level/WinOrLoseScript.h"

#include <string>

#include "ads/AdCaller.h"
#include "ads/RewardedVideoAdCaller.h"
#include "analytics/AMAnalytics.h"
#include "analytics/Analytics.h"
#include "level/EnemyCountManager.h"
#include "menus/ChangeCharacter.h"
#include "menus/SoundManager.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr int kBalancePerCoin = 10;
constexpr float kTextsDelay = 0.3f;
constexpr float kAdDelay = 0.2f;  // after the texts

void setText(const Ref<Text>& t, std::string s) {
    if (Text* text = t.get()) text->text = std::move(s);
}
void show(const Ref<Object>& o) {
    if (Object* obj = o.get()) obj->setActive(true);
}
}  // namespace

void WinOrLoseScript::onEnable() {
    // An object with neither name skips both branches but still gets the coin handling below.
    if (object().name() == "LosePanel")
        lose();
    else if (object().name() == "WinPanel")
        win();
    show(texts);
    RewardedVideoAdCaller::coinsGet = 0;
    coin = CoinsCollector * kBalancePerCoin;
    // Credited before delay() starts, so the total it reads for the coin bar already includes this
    // reward.
    prefs().setInt(keys::Coin, prefs().getInt(keys::Coin) + coin);
    RewardedVideoAdCaller::coinsGet = coin;
    show(coinsAnima);
    startRoutine(delay());
    // With 7 coins collected, coin is 70 and this reads "+140".
    setText(rewardedText, "+" + std::to_string(coin * 2));
}

void WinOrLoseScript::win() {
    setText(nextBtnText, "关卡 " + std::to_string(prefs().getInt(keys::LevelComp)));
    const std::string& scene = world().sceneName();
    Analytics::GA_ProgComplete("LevelWin", scene);
    if (AMAnalytics* metrics = AMAnalytics::inst.get()) metrics->ReportEvent("LevelWin", scene);
}

void WinOrLoseScript::lose() {
    if (Animator* a = playerAnima.get()) a->play("Dead");
}

void WinOrLoseScript::playClickSound() { SoundManager::play(2); }

Routine WinOrLoseScript::delay() {
    co_await wait(kTextsDelay);
    setText(coinText, "+" + std::to_string(coin));
    // Cleared so that the next panel does not credit the same coins again.
    CoinsCollector = 0;
    setText(mainCoinBarText, std::to_string(prefs().getInt(keys::Coin)));
    if (EnemyCountManager* count = EnemyCountManager::instance.get()) setText(enemiesCountText, count->counterText());
    co_await wait(kAdDelay);
    if (AdCaller* ads = AdCaller::inst.get()) ads->checkInter();
    ChangeCharacter::_isplayerIngame = false;
}

}  // namespace ff
