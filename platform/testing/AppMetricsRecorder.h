// The app-metrics service for tests.
#pragma once

#include <string>
#include <vector>

#include "platform/analytics_metrics.h"

namespace ff {

// Remembers every call in order, for tests (so a test can see that each report is followed by exactly
// one request to send the buffer).
class AppMetricsRecorder : public AppMetricsService {
public:
    struct Call {
        std::string call;  // "reportEvent", "sendEventsBuffer", "resumeSession"
        std::string name;  // the event's name; empty for the other calls
        MetricsParams params;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;

    std::vector<Call> reports() const;  // the reportEvent calls only
    int sendCount() const;
    void clear() { calls.clear(); }

    void reportEvent(const std::string& name, const MetricsParams& params) override;
    void reportEvent(const std::string& name) override;
    void sendEventsBuffer() override;
    void resumeSession() override;
};

}  // namespace ff
