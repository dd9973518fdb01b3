// The local app-metrics service: writes every call, the buffer sends included, as a JSON line to
// <data-dir>/analytics/metrics.jsonl. Lines are written as the calls arrive; there is no buffer to lose.
// Calling context: main thread.
#pragma once

#include <string>

#include "engine/services/LocalAnalyticsWriter.h"
#include "platform/analytics_metrics.h"

namespace ff {

class LocalAnalyticsMetrics final : public AppMetricsService {
public:
    explicit LocalAnalyticsMetrics(const std::string& dataDir);

    void reportEvent(const std::string& name, const MetricsParams& params) override;
    void reportEvent(const std::string& name) override;
    void sendEventsBuffer() override;
    void resumeSession() override;

    const std::string& logPath() const { return writer_.path(); }

private:
    LocalAnalyticsWriter writer_;
};

}  // namespace ff
