#include "menus/ShowFPS.h"

#include <string>

namespace ff {

void ShowFPS::update() {
    float d = world().smoothDeltaTime();
    if (timer > 0)
        timer -= d;
    else
        timer = refresh;
    // With no frame time yet (d 0) the last sample stays.
    // A hair over the exact rate: 1 / (1/60 in float) falls just short of 60.
    if (timer <= 0 && d > 0) avgFrameRate = static_cast<float>(static_cast<int>(1.0f / d + 1e-3f));
    if (m_Text) m_Text->text = std::to_string(static_cast<int>(avgFrameRate)) + " FPS";
}

}  // namespace ff
