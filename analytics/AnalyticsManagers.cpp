#include "analytics/AnalyticsManagers.h"

#include "analytics/AMAnalytics.h"
#include "analytics/Analytics.h"
#include "analytics/FirebaseHandler.h"

namespace ff {

void addAnalyticsManagers(World& w) {
    Object& game = w.createObject("Analytics");
    game.add<Analytics>();
    // On the manager's object so that it dies with a duplicate manager before its first frame: the
    // dependency check runs once per run, in whichever scene the run starts.
    game.add<FirebaseHandler>();
    w.createObject("AMAnalytics").add<AMAnalytics>();
}

}  // namespace ff
