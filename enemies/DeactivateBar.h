// Hides a bar object a little after the level starts: 0.7 s after the object's first start it disables
// its own object, whatever happens meanwhile. Later enablings do not start it again.
#pragma once

#include "platform/scene.h"

namespace ff {

class DeactivateBar : public Behaviour {
public:
    DeactivateBar() { setHooks(0); }

    void start() override { startRoutine(hideLater()); }

private:
    Routine hideLater();
};

}  // namespace ff
