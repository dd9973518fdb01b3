/*
 * The three report overloads differ only in the parameters they build and change no state here;
 * they depend on awake only through the inst that callers read.
 */
#include "analytics/AMAnalytics.h"

#include "platform/analytics_metrics.h"

namespace ff {

void AMAnalytics::awake() {
    if (inst && inst.get() != this) {
        world().destroy(object());
        // Leaving here keeps the doomed copy from taking over inst or being marked to survive
        // scene loads.
        return;
    }
    inst = Ref<AMAnalytics>(this);
    world().dontDestroyOnLoad(object());
}

void AMAnalytics::ReportEvent(const std::string& name, const std::string& message) {
    AppMetricsService& service = appMetrics();
    service.reportEvent(name, MetricsParams{{message, MetricsValue{object().name()}}});
    service.sendEventsBuffer();
}

void AMAnalytics::ReportEvent(const std::string& name, const std::string& key, const std::string& value) {
    AppMetricsService& service = appMetrics();
    service.reportEvent(name, MetricsParams{{key, MetricsValue{value}}});
    service.sendEventsBuffer();
}

void AMAnalytics::ReportEvent(const std::string& name) {
    AppMetricsService& service = appMetrics();
    service.reportEvent(name);
    service.sendEventsBuffer();
}

void AMAnalytics::ResumeSession() { appMetrics().resumeSession(); }

}  // namespace ff
