// A settings switch that shows the saved value each time its panel opens: on (its "Off" mark shown)
// when the key reads 1, the setting being off; off otherwise. Set without notifying, so opening the
// panel writes nothing and clicks nothing; the first tap then changes the saved value.
#pragma once

#include <string>

#include "platform/scene.h"

namespace ff {

class SettingSwitch : public Behaviour {
public:
    SettingSwitch() { setHooks(0); }

    // Scene data.
    std::string key;      // "Sound", "Music" or "Vibrate"
    Ref<Object> offMark;  // shown while the setting is off

    // Reads the key into the Toggle on the same object.
    void onEnable() override;
};

}  // namespace ff
