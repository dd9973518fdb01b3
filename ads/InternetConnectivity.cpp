/*
 * A check is a timed routine that polls the ping between waits. The busy flag and the counter are
 * reset before the callback runs, so the callback may start the next check at once.
 */
#include "ads/InternetConnectivity.h"

#include <exception>

#include "platform/log.h"

namespace ff {

void InternetConnectivity::start() {
    if (!_instance) _instance = Ref<InternetConnectivity>(this);
}

void InternetConnectivity::CheckInternetConnection(Answer callback) {
    if (busy) return;
    busy = true;
    startRoutine(check(std::move(callback)));
}

Routine InternetConnectivity::check(Answer callback) {
    std::shared_ptr<Ping> ping = connectivity().ping(kPingAddress);
    while (!ping->isDone()) {
        if (tempTime >= timeOut) break;
        tempTime += world().deltaTime();
        co_await wait(0.05f);
    }
    busy = false;
    log::message("Ping is : " + std::to_string(ping->time()));
    bool usable = false;
    // A ping that finishes in the wait after the counter reached timeOut still counts as too late.
    if (tempTime >= timeOut) {
        tempTime = 0;
    } else {
        tempTime = 0;
        // At 200, a 120 ms ping passes and one of exactly 200 fails.
        usable = pingValue > static_cast<float>(ping->time());
    }
    try {
        if (callback) callback(usable, ping);
    } catch (const std::exception&) {
        // the ad that follows the answer must never reach the player as a failure
    }
}

}  // namespace ff
