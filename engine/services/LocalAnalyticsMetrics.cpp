#include "engine/services/LocalAnalyticsMetrics.h"

namespace ff {

LocalAnalyticsMetrics::LocalAnalyticsMetrics(const std::string& dataDir)
    : writer_(dataDir, "metrics.jsonl", "metrics") {}

void LocalAnalyticsMetrics::reportEvent(const std::string& name, const MetricsParams& params) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    for (const auto& [key, value] : params) std::visit([&](const auto& v) { p[key] = v; }, value);
    writer_.write("reportEvent", name, p);
}

void LocalAnalyticsMetrics::reportEvent(const std::string& name) { writer_.write("reportEvent", name, {}); }

void LocalAnalyticsMetrics::sendEventsBuffer() { writer_.write("sendEventsBuffer", "", {}); }

void LocalAnalyticsMetrics::resumeSession() { writer_.write("resumeSession", "", {}); }

}  // namespace ff
