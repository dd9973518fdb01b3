/*
 * Turns each call into a record for writer_ and answers dependency checks with the status fixed at
 * construction. Each check gets its own thread, which records the check before running the
 * continuation, so continuations run off the caller's thread. Threads stay listed, even when
 * finished, until waitForChecks() joins them.
 */
#include "engine/services/LocalAnalyticsMeasurement.h"

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace ff {

LocalAnalyticsMeasurement::LocalAnalyticsMeasurement(Settings settings)
    : status_(settings.status), writer_(settings.dataDir, "measurement.jsonl", "measurement") {}

// The threads use writer_ and status_ through this, so they must end before the members go.
LocalAnalyticsMeasurement::~LocalAnalyticsMeasurement() { waitForChecks(); }

void LocalAnalyticsMeasurement::waitForChecks() {
    // Joined outside the lock: a continuation may start another check.
    for (;;) {
        // If check A's continuation starts B, round one joins A, round two takes B, and round
        // three finds none and returns. Calling this from a continuation would make a thread join
        // itself.
        std::vector<std::thread> threads;
        {
            std::lock_guard lock(threadsMutex_);
            threads.swap(threads_);
        }
        if (threads.empty()) return;
        for (std::thread& t : threads) t.join();
    }
}

void LocalAnalyticsMeasurement::checkAndFixDependencies(std::function<void(DependencyStatus)> continuation) {
    std::lock_guard lock(threadsMutex_);
    threads_.emplace_back([this, c = std::move(continuation)] {
        writer_.write("checkAndFixDependencies", "", {{"status", dependencyStatusName(status_)}});
        if (!c) return;
        // An exception leaving a thread ends the process; the game must never pay for one here.
        try {
            c(status_);
        } catch (const std::exception& e) {
            log::exception(e.what(), "app-measurement dependency check");
        } catch (...) {
            log::exception("unknown exception", "app-measurement dependency check");
        }
    });
}

void LocalAnalyticsMeasurement::setCollectionEnabled(bool enabled) {
    writer_.write("setCollectionEnabled", "", {{"enabled", enabled}});
}

void LocalAnalyticsMeasurement::setUserProperty(const std::string& name, const std::string& value) {
    writer_.write("setUserProperty", name, {{"value", value}});
}

void LocalAnalyticsMeasurement::logEvent(const std::string& name, const std::vector<MeasurementParam>& params) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // A repeated parameter name keeps only its last value.
    for (const MeasurementParam& param : params) std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
    writer_.write("logEvent", name, p);
}

}  // namespace ff
