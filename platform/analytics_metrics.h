// The app-metrics service: named events with a dictionary of parameters, sent on when the game asks for
// the event buffer to go. The desktop build stands a local service behind this header (engine/
// LocalAnalyticsMetrics) that writes JSON lines; a real SDK binding would replace it.
//
// Calling context: main thread. Delivery is the service's business: nothing here fails toward the caller.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace ff {

// A parameter value. A text is the common case: {{"MainMenu", "AMAnalytics"}} builds a dictionary.
using MetricsValue = std::variant<std::string, int64_t, double>;
using MetricsParams = std::map<std::string, MetricsValue>;

class AppMetricsService {
public:
    virtual ~AppMetricsService() = default;

    virtual void reportEvent(const std::string& name, const MetricsParams& params) = 0;
    virtual void reportEvent(const std::string& name) = 0;  // no parameters
    // Sends the events recorded so far now instead of at the service's own pace.
    virtual void sendEventsBuffer() = 0;
    virtual void resumeSession() = 0;
};

// The service the game uses. Until one is installed this is a null backend that drops everything.
AppMetricsService& appMetrics();
void setAppMetrics(AppMetricsService* service);  // not owned; nullptr restores the null backend

}  // namespace ff
