#include "engine/services/LocalAnalytics.h"

namespace ff {

LocalAnalytics::LocalAnalytics(Settings settings)
    : game_({settings.dataDir, settings.remoteConfigDelay, settings.clock}),
      measurement_({settings.dataDir, settings.dependencyStatus}),
      metrics_(settings.dataDir) {}

LocalAnalytics::~LocalAnalytics() {
    uninstall();
    // Checks still running call appMeasurement(), now the null backend; let them end before we go.
    measurement_.waitForChecks();
}

void LocalAnalytics::install() {
    setGameAnalytics(&game_);
    setAppMeasurement(&measurement_);
    setAppMetrics(&metrics_);
}

void LocalAnalytics::uninstall() {
    if (&gameAnalytics() == &game_) setGameAnalytics(nullptr);
    if (&appMeasurement() == &measurement_) setAppMeasurement(nullptr);
    if (&appMetrics() == &metrics_) setAppMetrics(nullptr);
}

}  // namespace ff
