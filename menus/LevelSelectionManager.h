// A level selection panel, rebuilt from the saved state each time it is enabled: the ordinary panel
// (levels 1..27: "Level"+n unlocked, "LevelComp" current, the rest locked and unclickable) or, with
// isBoss, the boss panel (boss levels 1..4: locked ones stay clickable and name the level to finish
// first in a pop-up). Each button has one click handler; a later opening replaces it.
#pragma once

#include <array>
#include <vector>

#include "platform/render.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class LevelSelectionManager : public Behaviour {
public:
    // Scene data.
    std::vector<Ref<Object>> levelsBtn;  // button k is level k + 1: a Button, an Image, child 0 a Text
    std::array<Sprite, 3> btnSprite;     // [0] locked, [1] current level, [2] unlocked
    bool isBoss = false;
    Ref<Text> _lockedText;
    Ref<Object> showBosslevelPopup;
    std::vector<int> openLevelnum{8, 12, 20, 24};  // the level that unlocks boss level n is entry n - 1

    LevelSelectionManager() { setHooks(0); }

    void levelsel(int num);
    void BossLevel(int num);
    void BossLevelLocked(int num);
    void playClickSound();

    void onEnable() override;

    FF_METHODS(FF_METHOD_INT(LevelSelectionManager, levelsel), FF_METHOD_INT(LevelSelectionManager, BossLevel),
               FF_METHOD_INT(LevelSelectionManager, BossLevelLocked), FF_METHOD(LevelSelectionManager, playClickSound))

private:
    void layOutLevels();
    void layOutBosses();
};

}  // namespace ff
