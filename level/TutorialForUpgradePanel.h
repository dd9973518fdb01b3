// The one-time hint that points to the upgrade screen: shown the first time its object is enabled on an
// installation ("UpTutorial"), hidden at once every later time.
#pragma once

#include "platform/scene.h"

namespace ff {

class TutorialForUpgradePanel : public Behaviour {
public:
    TutorialForUpgradePanel() { setHooks(0); }
    void onEnable() override;
};

}  // namespace ff
