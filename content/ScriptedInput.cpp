#include "content/ScriptedInput.h"

#include <algorithm>
#include <sstream>

#include "platform/input.h"
#include "platform/log.h"
#include "platform/ui.h"
#include "player/Player.h"

namespace ff {

bool parseScript(const std::string& text, const std::string& fileName, std::vector<ScriptAction>& out,
                 std::string& error) {
    std::istringstream in(text);
    std::string line;
    int n = 0;
    auto fail = [&](const std::string& why) {
        error = fileName + ":" + std::to_string(n) + ": " + why;
        return false;
    };
    while (std::getline(in, line)) {
        ++n;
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
            if (a.arg != "space" && a.arg != "f") return fail("key takes space or f");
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
    std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return true;
}

void ScriptPlayer::apply(World& world, float frameSeconds) {
    double nextTime = world.time() + frameSeconds;
    while (next_ < actions_.size() && actions_[next_].time <= nextTime + 1e-9) run(world, actions_[next_++]);
}

namespace {
bool pressNamed(World& world, const std::string& name, bool hold) {
    Button* b = findButton(world, name);
    if (!b) return false;
    if (hold)
        b->press();
    else
        b->click();
    return true;
}
}  // namespace

void ScriptPlayer::run(World& world, const ScriptAction& a) {
    Player* p = Player::instance.get();
    auto missing = [&](const std::string& what) {
        log::message("input line " + std::to_string(a.line) + ": no " + what + " to press");
    };
    if (a.action == "hold") {
        if (!heldButton_.empty())
            if (Button* b = findButton(world, heldButton_)) b->release();
        heldButton_ = a.arg == "right" ? "RightBtn" : "LeftBtn";
        if (!pressNamed(world, heldButton_, true)) {
            heldButton_.clear();
            if (p)
                p->btnMovements(a.arg == "right" ? 1 : -1);
            else
                missing("move button");
        }
    } else if (a.action == "release") {
        Button* b = heldButton_.empty() ? nullptr : findButton(world, heldButton_);
        if (b)
            b->release();
        else if (p)
            p->stopMovement();
        heldButton_.clear();
    } else if (a.action == "jump") {
        if (!pressNamed(world, "JumpBtn", false)) {
            if (p)
                p->Jumping();
            else
                missing("jump button");
        }
    } else if (a.action == "dash") {
        if (!pressNamed(world, "DashBtn", false)) {
            if (p)
                p->ShootPlayer();
            else
                missing("dash button");
        }
    } else if (a.action == "attack") {
        bool done = false;
        if (p)
            for (auto& btn : p->fightBtns)
                if (btn && btn->activeInHierarchy())
                    if (auto* b = btn->get<Button>()) {
                        b->click();
                        done = true;
                        break;
                    }
        if (!done) missing("attack button");
    } else if (a.action == "pause" || a.action == "resume") {
        world.appPause(a.action == "pause");  // the app goes to the background and comes back
    } else if (a.action == "key") {
        Key k = a.arg == "space" ? Key::Space : Key::F;
        input::setKey(k, true);
        input::setKey(k, false);  // down this frame, up again; the this-frame flag stays until endFrame
    } else if (a.action == "click") {
        if (!pressNamed(world, a.arg, false)) missing("button '" + a.arg + "'");
    }
}

}  // namespace ff
