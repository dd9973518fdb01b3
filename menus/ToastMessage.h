// A short message or banner that hides itself a moment after it is shown ("No video available", the
// upgrade panel's level-up banner).
#pragma once

#include <string>

#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

class ToastMessage : public Behaviour {
public:
    Ref<Text> label;       // where show() writes its text; may be unset for a fixed banner
    float seconds = 1.5f;  // how long it stays each time it is shown

    ToastMessage() { setHooks(0); }

    // Writes the text and shows the object (again, from the start, if it is up already).
    void show(const std::string& text);

    void onEnable() override { startRoutine(hideLater()); }

private:
    Routine hideLater();
};

}  // namespace ff
