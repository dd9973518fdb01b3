// The app-metrics null backend and the accessor that hands out the installed service.
#include <atomic>

#include "platform/analytics_metrics.h"

namespace ff {

namespace {

class NullAppMetrics final : public AppMetricsService {
public:
    void reportEvent(const std::string&, const MetricsParams&) override {}
    void reportEvent(const std::string&) override {}
    void sendEventsBuffer() override {}
    void resumeSession() override {}
};

NullAppMetrics gNullMetrics;
std::atomic<AppMetricsService*> gMetricsInstalled{nullptr};

}  // namespace

AppMetricsService& appMetrics() {
    AppMetricsService* s = gMetricsInstalled.load(std::memory_order_acquire);
    return s ? *s : gNullMetrics;
}

void setAppMetrics(AppMetricsService* service) { gMetricsInstalled.store(service, std::memory_order_release); }

}  // namespace ff
