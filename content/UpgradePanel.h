// The skill upgrade panel as one piece, for the main menu's shop and for a level's interface.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"
#include "progress/UpgradeSkillScript.h"

namespace ff {

struct UpgradePanelOptions {
    Ref<Text> balance;         // the balance text the panel rewrites after an upgrade
    bool ischeckMenu = false;  // dust, clips and the level-up banner
};

// Builds the panel (840 x 400 reference px, centred in `parent`) and returns its UpgradeSkillScript.
// Buttons: "UpgradeBuyBtn" (buy for the price) and "UpgradeVideoBtn" (a free upgrade for a video; it
// answers "No video available" while there are no video ads). The balance text gets a GameCoinText.
UpgradeSkillScript& buildUpgradePanel(World& w, Transform* parent, const UpgradePanelOptions& options);

}  // namespace ff
