// The three local analytics services of a desktop run, made together and installed behind the
// platform accessors (gameAnalytics(), appMeasurement(), appMetrics()). Their files go to
// <data-dir>/analytics/; the remote configuration comes from <data-dir>/remote-config.json.
// Calling context: main thread; make it before the first scene and keep it for the whole run.
#pragma once

#include <string>

#include "engine/services/LocalAnalyticsGame.h"
#include "engine/services/LocalAnalyticsMeasurement.h"
#include "engine/services/LocalAnalyticsMetrics.h"

namespace ff {

class LocalAnalytics {
public:
    struct Settings {
        std::string dataDir;
        double remoteConfigDelay = 0;       // seconds from initialise until remote configuration is ready
        LocalAnalyticsGame::Clock clock{};  // the game's world time; empty: the steady wall clock
        DependencyStatus dependencyStatus = DependencyStatus::Available;
    };

    explicit LocalAnalytics(Settings settings);
    ~LocalAnalytics();  // uninstalls whatever of its services is still installed
    LocalAnalytics(const LocalAnalytics&) = delete;
    LocalAnalytics& operator=(const LocalAnalytics&) = delete;

    void install();
    // Waits for running dependency checks, then restores the null backends where ours are installed.
    void uninstall();

    LocalAnalyticsGame& game() { return game_; }
    LocalAnalyticsMeasurement& measurement() { return measurement_; }
    LocalAnalyticsMetrics& metrics() { return metrics_; }

private:
    LocalAnalyticsGame game_;
    LocalAnalyticsMeasurement measurement_;
    LocalAnalyticsMetrics metrics_;
};

}  // namespace ff
