// The frame counter: "60 FPS" in a text, sampled once every `refresh` seconds from the smoothed frame
// time and rewritten every frame. Its object survives scene loads.
#pragma once

#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class ShowFPS : public Behaviour {
public:
    float timer = 0;    // seconds until the next sample
    float refresh = 0;  // seconds between samples (scene data); 0 samples every frame
    float avgFrameRate = 0;
    Ref<Text> m_Text;

    ShowFPS() { setHooks(kUpdate); }

    void awake() override { world().dontDestroyOnLoad(object()); }
    void update() override;
};

}  // namespace ff
