#include "content/ScriptRecorder.h"

#include <cstdio>

namespace ff {

void ScriptRecorder::beginFrame(World& world, float frameSeconds) {
    // The same sum the player makes to find the actions due this frame.
    frameTime_ = world.time() + frameSeconds;
}

void ScriptRecorder::line(const std::string& action) {
    char buf[40];
    int n = std::snprintf(buf, sizeof buf, "%.17g ", frameTime_);
    text_.append(buf, static_cast<size_t>(n)).append(action).push_back('\n');
}

void ScriptRecorder::keyChanged(Key k, bool down) {
    bool right = k == Key::Right || k == Key::D, left = k == Key::Left || k == Key::A;
    if (right || left) {
        if (down) {
            held_ = k;
            line(right ? "hold right" : "hold left");
        } else if (k == held_) {
            held_ = Key::Count;
            line("release");
        }
        return;
    }
    // The other keys replay as taps: the press is what the game reads.
    if (!down) return;
    switch (k) {
        case Key::J:
            line("attack");
            break;
        case Key::K:
            line("dash");
            break;
        case Key::Space:
            line("key space");
            break;
        case Key::F:
            line("key f");
            break;
        case Key::Escape:
            line("key escape");
            break;
        default:
            break;
    }
}

void ScriptRecorder::tapped(std::string_view controlName) { line("click " + std::string(controlName)); }

}  // namespace ff
