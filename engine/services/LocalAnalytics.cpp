#include "engine/services/LocalAnalytics.h"

namespace ff {

LocalAnalytics::LocalAnalytics(Settings settings)
    : game_({settings.dataDir, settings.remoteConfigDelay, settings.clock}),
      measurement_({settings.dataDir, settings.dependencyStatus}),
      metrics_(settings.dataDir) {}

LocalAnalytics::~LocalAnalytics() { uninstall(); }

void LocalAnalytics::install() {
    setGameAnalytics(&game_);
    setAppMeasurement(&measurement_);
    setAppMetrics(&metrics_);
}

void LocalAnalytics::uninstall() {
    // A check still running calls appMeasurement() from its thread: let it end while ours is still
    // installed, or what it sends at the end of a short run would go to the null backend.
    measurement_.waitForChecks();
    if (&gameAnalytics() == &game_) setGameAnalytics(nullptr);
    if (&appMeasurement() == &measurement_) setAppMeasurement(nullptr);
    if (&appMetrics() == &metrics_) setAppMetrics(nullptr);
}

}  // namespace ff
