// The local app-measurement service: writes every call as a JSON line to
// <data-dir>/analytics/measurement.jsonl. Its dependency check answers the status of its settings
// (Available unless a run asks for a failure) on a thread of its own, as a real SDK does, so the game's
// continuation is exercised off the main thread.
//
// Everything the game sends is written, whatever the status or the collection switch: the file is a
// record of what the game did, and a "setCollectionEnabled" line shows whether collection was on.
// Calling context: any thread.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/LocalAnalyticsWriter.h"
#include "platform/analytics_measurement.h"

namespace ff {

class LocalAnalyticsMeasurement final : public AppMeasurementService {
public:
    struct Settings {
        std::string dataDir;
        DependencyStatus status = DependencyStatus::Available;  // what every dependency check answers
    };

    explicit LocalAnalyticsMeasurement(Settings settings);
    ~LocalAnalyticsMeasurement() override;  // waits for running checks

    void checkAndFixDependencies(std::function<void(DependencyStatus)> continuation) override;
    void setCollectionEnabled(bool enabled) override;
    void setUserProperty(const std::string& name, const std::string& value) override;
    void logEvent(const std::string& name, const std::vector<MeasurementParam>& params) override;

    void waitForChecks();  // joins every check thread started so far
    const std::string& logPath() const { return writer_.path(); }

private:
    DependencyStatus status_;
    LocalAnalyticsWriter writer_;
    std::mutex threadsMutex_;
    std::vector<std::thread> threads_;
};

}  // namespace ff
