/*
 * Runs the upgrade panel from the saved values: an upgrade changes the store first, and the
 * labels, bar and buttons are then redrawn from it. UpdateFillBar starts the bar's move, and the
 * end of that move leads through stepEnded to levelUpCheck and then to one waiting request.
 * Requests that arrive during a move are only counted, so the store changes once per step. Opening
 * first settles a full bar left in the store, so the labels and the bar start from the settled
 * numbers.
 */
#include "progress/UpgradeSkillScript.h"

#include <string>

#include "menus/SoundManager.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/tween.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr int kStepClip = 3;
constexpr int kLevelUpClip = 4;
constexpr float kStep = 0.25f;

void show(const Ref<Object>& o, bool on) {
    if (Object* p = o.get()) p->setActive(on);
}
void write(const Ref<Text>& t, std::string s) {
    if (Text* p = t.get()) p->text = std::move(s);
}
}  // namespace

void UpgradeSkillScript::open() {
    Prefs& store = prefs();
    // A level-up cut short (the app closed during the last step) left a full bar: finish it.
    if (float f = store.getFloat(keys::Filler); f >= 1.0f) {
        // Subtracting keeps progress beyond a full bar: 1.0 becomes 0, while 1.25 would become
        // 0.25.
        store.setFloat(keys::Filler, f - 1.0f);
        store.setInt(keys::SkillLevel, store.getInt(keys::SkillLevel) + 1);
    }
    UpgradeSkillsText();
    value = store.getFloat(keys::Filler);
    if (_fillBar) tween::fillAmount(*_fillBar, value, {.time = kOpenSeconds});
    checkVideoBtn();
}

void UpgradeSkillScript::UpgradeSkillsText() {
    Prefs& store = prefs();
    write(_coinsupgradetext, std::to_string(store.getInt(keys::UpdCoin)));
    write(_hpobtaintext, "血量：" + std::to_string(store.getInt(keys::HpObtain)));
    write(_atkobtaintext, "攻击：" + std::to_string(store.getInt(keys::AtkObtain)));
    write(_hptotext, "+" + std::to_string(hpto));
    write(_atktotext, "+" + std::to_string(Dmgto));
    write(_skillsLevelText, std::to_string(store.getInt(keys::SkillLevel)));
}

void UpgradeSkillScript::checkVideoBtn() {
    // Strictly more than the price buys; at exactly the price the video is offered.
    bool canBuy = prefs().getInt(keys::UpdCoin) < prefs().getInt(keys::Coin);
    show(videoBtn, !canBuy);
    show(buyBtn, canBuy);
}

void UpgradeSkillScript::UpgradeSkills() {
    // The video flag is moved into its own count and cleared here; left set, it would make the
    // next request free as well.
    if (stepping_) {
        ++waiting_;
        if (isVideo) ++waitingVideo_;
        isVideo = false;
        return;
    }
    Prefs& store = prefs();
    const int balance = store.getInt(keys::Coin), price = store.getInt(keys::UpdCoin);
    const int hp = store.getInt(keys::HpObtain), atk = store.getInt(keys::AtkObtain);
    int shown = balance;
    // A video upgrade skips the payment even when the balance would cover it: with 500 coins and a
    // price of 100, the balance stays 500.
    const bool pays = balance >= price && !isVideo;
    if (balance >= price || isVideo) {
        // One block: a game killed half way must not take the coins without giving the upgrade.
        store.writeTogether([&] {
            if (pays) store.setInt(keys::Coin, balance - price);
            store.setInt(keys::UpdCoin, price + IncCoins);
            // With the default steps of 40 and 8, one upgrade adds 25 and 5.
            store.setInt(keys::HpObtain, hp + hpto - 15);
            store.setInt(keys::AtkObtain, atk + Dmgto - 3);
            store.setFloat(keys::Filler, store.getFloat(keys::Filler) + kStep);
        });
        if (pays) shown = balance - price;
        // Raised after the price was stored, so this upgrade used the old rise: a price of 100
        // goes to 150, then to 250.
        IncCoins += 50;
        UpdateFillBar();
        isVideo = false;
    }
    UpgradeSkillsText();
    write(MainCoinsText, std::to_string(shown));
}

void UpgradeSkillScript::UpdateFillBar() {
    if (value > 1.0f) return;
    value = prefs().getFloat(keys::Filler);
    if (ischeckMenu) {
        if (dust) dust->play();
        SoundManager::play(kStepClip);
    }
    log::message("fillamount" + std::to_string(value));
    if (_fillBar) {
        stepping_ = true;
        // The panel can be destroyed while the bar moves; the reference then yields null and the
        // completion does nothing.
        Ref<UpgradeSkillScript> self(this);
        tween::fillAmount(*_fillBar, value, {.time = kStepSeconds, .onComplete = [self] {
                                                 if (UpgradeSkillScript* s = self.get()) s->stepEnded();
                                             }});
    } else {
        levelUpCheck();  // no bar to move: the step ends at once
    }
    checkVideoBtn();
}

void UpgradeSkillScript::stepEnded() {
    stepping_ = false;
    // The level-up must empty the stored bar before a waiting upgrade adds its quarter, or that
    // quarter would land on top of 1.0.
    levelUpCheck();
    if (waiting_ > 0) {
        --waiting_;
        // Video grants are used before paid requests: with three waiting and one from a video, the
        // first to run is the free one.
        if (waitingVideo_ > 0) {
            --waitingVideo_;
            isVideo = true;
        }
        UpgradeSkills();
    }
}

void UpgradeSkillScript::levelUpCheck() {
    // Exact comparison works because quarters add up in a float without rounding, so the fourth
    // step gives exactly 1.0. A step such as 0.1 would gather rounding errors and could miss it.
    if (value != 1.0f) return;
    Prefs& store = prefs();
    store.setFloat(keys::Filler, 0.0f);
    store.setInt(keys::SkillLevel, store.getInt(keys::SkillLevel) + 1);
    value = 0;
    // Set directly instead of tweened, so the bar drops to empty at once and the next step grows
    // from zero.
    if (Image* bar = _fillBar.get()) bar->fillAmount = 0;
    UpgradeSkillsText();
    if (Text* t = _skillsLevelText.get()) {
        Object& o = t->object();
        o.transform().setLocalScale({1.5f, 1.5f, 1.5f});
        o.setActive(false);  // restarts whatever animation it carries
        o.setActive(true);
    }
    if (ischeckMenu) {
        if (dustglow) dustglow->play();
        SoundManager::play(kLevelUpClip);
        show(_levelUptext, true);
    }
}

}  // namespace ff
