// Decides whether the internet is usable: pings a public name server and answers true when the ping
// comes back faster than `pingValue` before the counter reaches `timeOut`. The counter grows by one
// frame's time per 0.05 s wait, so the real wait is longer than `timeOut`. One check at a time: a
// request made while one runs is dropped and its callback never called. Main thread, a timed routine.
#pragma once

#include <functional>
#include <memory>

#include "platform/connectivity.h"
#include "platform/scene.h"

namespace ff {

class InternetConnectivity : public Behaviour {
public:
    using Answer = std::function<void(bool usable, const std::shared_ptr<Ping>& ping)>;
    static inline Ref<InternetConnectivity> _instance;
    static constexpr const char* kPingAddress = "8.8.8.8";

    float timeOut = 1.0f;  // seconds of frame time
    float tempTime = 0;
    bool busy = false;
    float pingValue = 200;  // milliseconds; scene data

    InternetConnectivity() { setHooks(0); }
    void start() override;

    void CheckInternetConnection(Answer callback);

private:
    Routine check(Answer callback);
};

}  // namespace ff
