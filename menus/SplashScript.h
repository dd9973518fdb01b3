// The splash gate: a device with at least 1049 MB of memory goes straight to the main menu; a smaller
// one stays on the splash and quits on a tap.
#pragma once

#include "platform/scene.h"

namespace ff {

class SplashScript : public Behaviour {
public:
    static constexpr int kMinMemoryMB = 1049;
    void awake() override;
    void update() override;

private:
    bool gateClosed_ = false;
};

// Shows the first panel, then after 1 s the second.
class SplashScreen : public Behaviour {
public:
    Ref<Object> panel1;
    Ref<Object> panel2;
    void start() override { startRoutine(swap()); }

private:
    Routine swap();
};

}  // namespace ff
