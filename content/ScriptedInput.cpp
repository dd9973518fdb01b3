/*
 * Turns script text into a list of actions sorted by time, then feeds them to the engine's input
 * as game time reaches them. parseScript checks every word up front, so ScriptPlayer::run can
 * branch on the action names without reporting unknown ones. The player keeps its place in the
 * list and the move key it holds between frames; apply has to run before each world step so that a
 * press counts for that frame.
 */
#include "content/ScriptedInput.h"

#include <algorithm>
#include <sstream>

#include "platform/input.h"
#include "platform/log.h"

namespace ff {

// Actions are appended to out as their lines pass, so after a failure out still holds those from
// the lines before the bad one.
bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptAction>& out,
                 std::string& error) {
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) {
        error = fileName + ":" + std::to_string(n) + ": " + why;
        return false;
    };
    // No line has been read yet, so this error carries line number 0.
    if (text.size() > kMaxScriptBytes)
        return fail("is " + std::to_string(text.size()) + " bytes, over the " + std::to_string(kMaxScriptBytes) +
                    "-byte cap for scripted input");
    std::istringstream in(text);
    while (std::getline(in, line)) {
        ++n;
        if (line.size() > kMaxScriptLine)
            return fail("the line is longer than " + std::to_string(kMaxScriptLine) + " characters");
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        ScriptAction a;
        a.line = n;
        std::string timeText;
        ls >> timeText >> a.action;
        try {
            size_t used = 0;
            a.time = std::stod(timeText, &used);
            // A time must use up its whole word: for "1.5x" stod reads 3 of 4 characters, which is
            // refused. The negated comparison also turns away NaN, which a plain a.time < 0 would
            // let through.
            if (used != timeText.size() || !(a.time >= 0)) return fail("bad time '" + timeText + "'");
        } catch (...) {
            return fail("bad time '" + timeText + "'");
        }
        std::string extra;
        ls >> a.arg >> extra;
        if (!extra.empty()) return fail("too many words");
        const std::string& act = a.action;
        if (act == "hold") {
            if (a.arg != "right" && a.arg != "left") return fail("hold takes right or left");
        } else if (act == "key") {
            if (a.arg != "space" && a.arg != "f" && a.arg != "escape") return fail("key takes space, f or escape");
        } else if (act == "click") {
            if (a.arg.empty()) return fail("click needs a button name");
        } else if (act == "release" || act == "jump" || act == "dash" || act == "attack" || act == "pause" ||
                   act == "resume") {
            if (!a.arg.empty()) return fail(act + " takes no argument");
        } else {
            return fail("unknown action '" + act + "'");
        }
        out.push_back(a);
    }
    // Stable, so actions with equal times keep their file order, such as a release followed by a
    // hold.
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return true;
}

void ScriptPlayer::apply(World& world, float frameSeconds) {
    // The frame about to run ends at this time: at 2.0 s with a 0.02 s frame, actions up to 2.02
    // are due. The 1e-9 slack absorbs rounding in the sum.
    double nextTime = world.time() + frameSeconds;
    while (next_ < actions_.size() && actions_[next_].time <= nextTime + 1e-9) run(world, actions_[next_++]);
}

void ScriptPlayer::run(World& world, const ScriptAction& a) {
    auto missing = [&](const std::string& what) {
        log::message("input line " + std::to_string(a.line) + ": no " + what + " to press");
    };
    // Handled ahead of the device check, since pausing goes to the world and needs no input
    // device.
    if (a.action == "pause" || a.action == "resume") {
        world.appPause(a.action == "pause");  // the app goes to the background and comes back
        return;
    }
    InputDevices* dev = input::devices();
    if (!dev) {
        missing("input device");
        return;
    }
    if (a.action == "hold") {
        // A new hold first lets go of the old key, so left and right are not both held by the
        // script.
        if (heldKey_ != Key::Count) dev->key(heldKey_, false);
        heldKey_ = a.arg == "right" ? Key::Right : Key::Left;
        if (!dev->key(heldKey_, true)) missing("move button");
    } else if (a.action == "release") {
        if (heldKey_ != Key::Count) dev->key(heldKey_, false);
        heldKey_ = Key::Count;
    } else if (a.action == "jump") {
        // The on-screen jump button, or the jump key where no button is shown.
        if (!dev->tap("JumpBtn")) tapKey(*dev, Key::Space);
    } else if (a.action == "dash") {
        if (!tapKey(*dev, Key::K)) missing("dash button");
    } else if (a.action == "attack") {
        if (!tapKey(*dev, Key::J)) missing("attack button");
    } else if (a.action == "key") {
        tapKey(*dev, a.arg == "space" ? Key::Space : a.arg == "f" ? Key::F : Key::Escape);
    } else if (a.action == "click") {
        if (!dev->tap(a.arg)) missing("button '" + a.arg + "'");
    }
}

bool ScriptPlayer::tapKey(InputDevices& dev, Key k) {
    // The press decides the result; the release that follows does not change it.
    bool worked = dev.key(k, true);
    dev.key(k, false);  // down this frame, up again; the this-frame flag stays until endFrame
    return worked;
}

}  // namespace ff
