// Scripted input: a plain-text file, one action a line, "TIME ACTION [ARG]", TIME in seconds of game time.
// Every action is a key or a pointer tap handed to the engine's input (input::devices()), as a player
// gives them:
//   hold right|left   the arrow key goes down (holding the move button) until release
//   release           the held arrow key goes up
//   jump              a tap on the jump button (the space key where none is shown)
//   dash | attack     the dash key (K) / the attack key (J): the dash button / the attack button shown
//                     for the current weapon mode
//   key space|f|escape  the key goes down for one frame
//   click NAME        a tap on the interface button or toggle whose object is named NAME
//   pause | resume    the app goes to the background / comes back (as the window losing focus does)
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/scene.h"

namespace ff {

struct ScriptAction {
    double time = 0;
    std::string action;
    std::string arg;
    int line = 0;
};

// A script is at most kMaxScriptBytes (an hour's recording is under 1 MB) and a line at most
// kMaxScriptLine characters, so a reason quoting a bad word stays one short line.
inline constexpr size_t kMaxScriptBytes = size_t{8} << 20;
inline constexpr size_t kMaxScriptLine = 256;

// Parses the whole file; on a bad line returns false with "FILE:LINE: reason" in error.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptAction>& out,
                 std::string& error);

class ScriptPlayer {
public:
    explicit ScriptPlayer(std::vector<ScriptAction> actions) : actions_(std::move(actions)) {}
    // Applies every action due by the world's next frame time; call before each World::step.
    void apply(World& world, float frameSeconds);
    bool finished() const { return next_ >= actions_.size(); }

private:
    void run(World& world, const ScriptAction& a);
    static bool tapKey(InputDevices& dev, Key k);  // down and up; whether the key worked a control
    std::vector<ScriptAction> actions_;
    size_t next_ = 0;
    Key heldKey_ = Key::Count;
};

}  // namespace ff
