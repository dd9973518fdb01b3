// Internet reachability and a ping with a finished flag and a round-trip time. The desktop build answers
// from a simulated network (engine/ads/NetworkSimulator): no packet leaves the machine.
// Calling context: main thread.
#pragma once

#include <memory>
#include <string>

namespace ff {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Ping {
public:
    virtual ~Ping() = default;
    virtual bool isDone() const = 0;
    virtual int time() const = 0;  // round trip in milliseconds; -1 until done
};

class Connectivity {
public:
    virtual ~Connectivity() = default;
    virtual Reachability reachability() = 0;
    // Starts a ping to an IPv4 address ("8.8.8.8"); it finishes later or never.
    virtual std::shared_ptr<Ping> ping(const std::string& address) = 0;
};

// What the game uses. Until one is installed: no reachability, and pings that never answer.
Connectivity& connectivity();
void setConnectivity(Connectivity* c);  // not owned; nullptr restores the null backend

}  // namespace ff
