/*
 * Keeps timed callbacks in an unsorted vector and searches it for the earliest one before each
 * run.
 */
#include "engine/ads/AdEventQueue.h"

#include <algorithm>

namespace ff {

void AdEventQueue::at(double due, std::function<void()> fn) { events_.push_back({due, seq_++, std::move(fn)}); }

void AdEventQueue::runDue(double now) {
    while (true) {
        auto next = std::min_element(events_.begin(), events_.end(), [](const Event& a, const Event& b) {
            return a.due != b.due ? a.due < b.due : a.seq < b.seq;
        });
        if (next == events_.end() || next->due > now + 1e-9) return;
        // Moved out and erased before the call, since fn may add events and invalidate next.
        auto fn = std::move(next->fn);
        events_.erase(next);
        fn();
    }
}

}  // namespace ff
