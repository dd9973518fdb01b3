// Writes a run's input down as scripted input (ScriptedInput.h) that replays it: every key that goes
// down or up and every tap on a named control, stamped with the game time of the frame that takes it,
// printed with enough digits to land on that same frame again. Keys and taps reach it as an
// InputListener, from a player's keyboard, a script or the bot alike.
#pragma once

#include <string>
#include <string_view>

#include "platform/input.h"
#include "platform/scene.h"

namespace ff {

class ScriptRecorder : public InputListener {
public:
    // Call before each World::step with the frame's length, before anything presses for that frame.
    void beginFrame(World& world, float frameSeconds);
    void keyChanged(Key k, bool down) override;
    void tapped(std::string_view controlName) override;
    // The script so far, one action a line.
    const std::string& text() const { return text_; }

private:
    void line(const std::string& action);
    double frameTime_ = 0;
    Key held_ = Key::Count;  // the move key a "hold" pressed, which "release" lets go
    std::string text_ = "# Recorded input: game time in seconds, then the action.\n";
};

}  // namespace ff
