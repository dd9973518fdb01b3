// Things a simulated network will do at a later time of its clock, run in time order (ties in the
// order they were added). Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace ff {

class AdEventQueue {
public:
    void at(double due, std::function<void()> fn);
    // Runs every event due by `now`, including ones that those events add for no later than `now`.
    void runDue(double now);
    bool empty() const { return events_.empty(); }
    void clear() { events_.clear(); }

private:
    struct Event {
        double due;
        uint64_t seq;
        std::function<void()> fn;
    };
    std::vector<Event> events_;
    uint64_t seq_ = 0;
};

}  // namespace ff
