// The app-measurement service for tests.
#pragma once

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/analytics_measurement.h"

namespace ff {

// Remembers every call, for tests. The dependency check answers `status()`: on a worker thread by
// default (waitForChecks() joins it), or, with setHoldChecks(true), only when the test calls
// completeChecks(), on the test's thread.
class AppMeasurementRecorder : public AppMeasurementService {
public:
    struct Call {
        std::string call;   // "checkAndFixDependencies", "setCollectionEnabled", "setUserProperty", "logEvent"
        std::string name;   // the user property's or event's name; empty for the other calls
        std::string value;  // the user property's value; "true"/"false" for the collection switch
        std::vector<MeasurementParam> params;  // logEvent only
        bool operator==(const Call&) const = default;
    };

    AppMeasurementRecorder() = default;
    ~AppMeasurementRecorder() override;  // joins the worker threads

    void setStatus(DependencyStatus status);
    DependencyStatus status() const;
    void setHoldChecks(bool hold);

    std::vector<Call> calls() const;                // a copy: the worker may still be adding
    std::vector<Call> events() const;               // the logEvent calls only
    std::optional<bool> collectionEnabled() const;  // last switch, nullopt if never switched
    void clear();

    void waitForChecks();       // joins every check running on a worker thread
    int completeChecks();       // runs held continuations here; returns how many ran
    int pendingChecks() const;  // held continuations not yet run

    void checkAndFixDependencies(std::function<void(DependencyStatus)> continuation) override;
    void setCollectionEnabled(bool enabled) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void logEvent(const std::string& name, const std::vector<MeasurementParam>& params) override;

private:
    mutable std::mutex mutex_;
    std::vector<Call> calls_;
    DependencyStatus status_ = DependencyStatus::Available;
    bool hold_ = false;
    std::vector<std::function<void(DependencyStatus)>> held_;
    std::vector<std::thread> workers_;
};

}  // namespace ff
