/*
 * Turns each metrics call into one line for the writer, naming the method in the call field and
 * leaving the file, the lock and failures to the writer.
 */
#include "engine/services/LocalAnalyticsMetrics.h"

#include <nlohmann/json.hpp>

namespace ff {

LocalAnalyticsMetrics::LocalAnalyticsMetrics(const std::string& dataDir)
    : writer_(dataDir, "metrics.jsonl", "metrics") {}

void LocalAnalyticsMetrics::reportEvent(const std::string& name, const MetricsParams& params) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // A plain loop variable, not a structured binding: clang 14 cannot capture bindings in a lambda.
    for (const auto& param : params) {
        const std::string& key = param.first;
        // The visitor is generic because the value is a variant: each alternative keeps its own
        // JSON type, so a number stays a number instead of becoming text.
        std::visit([&](const auto& v) { p[key] = v; }, param.second);
    }
    writer_.write("reportEvent", name, p);
}

void LocalAnalyticsMetrics::reportEvent(const std::string& name) { writer_.write("reportEvent", name, {}); }

void LocalAnalyticsMetrics::sendEventsBuffer() { writer_.write("sendEventsBuffer", "", {}); }

void LocalAnalyticsMetrics::resumeSession() { writer_.write("resumeSession", "", {}); }

}  // namespace ff
