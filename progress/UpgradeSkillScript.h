// The skill upgrade panel: one upgrade raises "HpObtain" by hpto - 15 and "AtkObtain" by Dmgto - 3 for
// the price "UpdCoin", raises that price by IncCoins (which itself grows by 50 an upgrade) and fills a
// quarter of the four-step bar ("Filler"); a full bar raises "SkillLevel" and empties. A balance that
// does not exceed the price offers the video button instead of the buy button; a watched video (isVideo)
// grants the upgrade free. Nothing is capped.
//
// The bar: 0.3 s to the saved progress on opening, 0.15 s per step, the level-up when a step's move ends
// at exactly 1.0. An upgrade asked for while a step is still moving waits for that step to end (price and
// balance are checked then), so two quick upgrades never carry "Filler" past 1.0 and none is lost.
#pragma once

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class UpgradeSkillScript : public Behaviour {
public:
    // Scene data.
    Ref<Text> _coinsupgradetext;  // "UpdCoin"
    Ref<Text> _hpobtaintext;      // "血量：" + "HpObtain"
    Ref<Text> _atkobtaintext;     // "攻击：" + "AtkObtain"
    Ref<Text> _hptotext;          // "+" + hpto
    Ref<Text> _atktotext;         // "+" + Dmgto
    Ref<Text> _skillsLevelText;   // "SkillLevel"
    Ref<Text> MainCoinsText;      // the balance, rewritten after an upgrade
    int IncCoins = 50;            // the next price rise; +50 per upgrade; restarts with the panel
    int hpto = 40;                // shown step; an upgrade adds hpto - 15 to "HpObtain"
    int Dmgto = 8;                // shown step; an upgrade adds Dmgto - 3 to "AtkObtain"
    Ref<Image> _fillBar;
    float value = 0;           // the progress the bar shows, 0..1
    bool ischeckMenu = false;  // play the dust, clips and level-up banner here
    bool isVideo = false;      // set by the rewarded-video handler just before UpgradeSkills
    Ref<ParticleSystem> dust;
    Ref<ParticleSystem> dustglow;
    Ref<Object> buyBtn;
    Ref<Object> videoBtn;
    Ref<Object> _levelUptext;

    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kStepSeconds = 0.15f;

    UpgradeSkillScript() { setHooks(0); }

    void UpgradeSkills();
    void checkVideoBtn();
    void UpgradeSkillsText();
    void UpdateFillBar();
    bool barMoving() const { return stepping_; }

    void onEnable() override { open(); }
    void start() override { open(); }

    FF_METHODS(FF_METHOD(UpgradeSkillScript, UpgradeSkills), FF_METHOD(UpgradeSkillScript, checkVideoBtn),
               FF_METHOD(UpgradeSkillScript, UpgradeSkillsText), FF_METHOD(UpgradeSkillScript, UpdateFillBar))

private:
    void open();
    void stepEnded();
    void levelUpCheck();

    bool stepping_ = false;  // a 0.15 s step is moving
    int waiting_ = 0;        // upgrades asked for during the step
    int waitingVideo_ = 0;   // of those, granted by a video
};

}  // namespace ff
