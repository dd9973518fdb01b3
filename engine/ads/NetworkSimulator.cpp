/*
 * Answers pings from the shared clock: ping() fixes the outcome and due time from the settings,
 * and tick() marks those that are due. The caller owns the ping; inFlight_ holds weak pointers, so
 * a dropped one just disappears.
 */
#include "engine/ads/NetworkSimulator.h"

#include <algorithm>

namespace ff {

struct NetworkSimulator::SimPing final : Ping {
    double answersAt = 0;  // clock time; never while offline
    bool answers = false;
    int roundTripMs = -1;
    bool done = false;
    bool isDone() const override { return done; }
    int time() const override { return done ? roundTripMs : -1; }
};

Reachability NetworkSimulator::reachability() {
    return ctx_.settings.offline ? Reachability::NotReachable : Reachability::ReachableViaLocalAreaNetwork;
}

std::shared_ptr<Ping> NetworkSimulator::ping(const std::string&) {
    auto p = std::make_shared<SimPing>();
    ++pingsSent_;
    p->answers = !ctx_.settings.offline;
    p->roundTripMs = ctx_.settings.pingMs;
    p->answersAt = ctx_.now + ctx_.settings.pingMs / 1000.0;
    inFlight_.push_back(p);
    return p;
}

void NetworkSimulator::tick() {
    // The small margin absorbs rounding in the summed clock: ten steps of 0.1 end just under 1.0,
    // yet must finish a 1000 ms ping.
    for (auto& w : inFlight_)
        if (auto p = w.lock(); p && p->answers && ctx_.now + 1e-9 >= p->answersAt) p->done = true;
    std::erase_if(inFlight_, [](auto& w) {
        auto p = w.lock();
        return !p || p->done || !p->answers;
    });
}

}  // namespace ff
