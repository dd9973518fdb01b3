#include "analytics/LevelStartReporter.h"

#include <string>

#include "analytics/AMAnalytics.h"
#include "analytics/Analytics.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

void LevelStartReporter::awake() {
    // The flag is set whether or not the metrics manager exists, so a missed report is never made later.
    if (prefs().getInt(keys::FirstGame) == 0) {
        prefs().setInt(keys::FirstGame, 1);
        if (AMAnalytics* metrics = AMAnalytics::inst.get()) metrics->ReportEvent("FirstTimeEvent", "GamePlay");
    }
}

void LevelStartReporter::start() {
    const std::string& scene = world().sceneName();
    Analytics::GA_ProgStart("LevelStart", scene);
    if (AMAnalytics* metrics = AMAnalytics::inst.get()) metrics->ReportEvent("LevelStart", scene);
}

}  // namespace ff
