// The simulated internet behind connectivity(): reachability by local network unless offline, and
// pings that answer after the settings' round trip of the shared clock (offline: never). Nothing is
// sent anywhere. Main thread.
#pragma once

#include <memory>
#include <vector>

#include "engine/ads/AdSimContext.h"
#include "platform/connectivity.h"

namespace ff {

class NetworkSimulator final : public Connectivity {
public:
    explicit NetworkSimulator(AdSimContext& context) : ctx_(context) {}

    void tick();  // finishes the pings whose round trip has passed
    int pingsSent() const { return pingsSent_; }

    Reachability reachability() override;
    std::shared_ptr<Ping> ping(const std::string& address) override;

private:
    struct SimPing;
    AdSimContext& ctx_;
    std::vector<std::weak_ptr<SimPing>> inFlight_;
    int pingsSent_ = 0;
};

}  // namespace ff
