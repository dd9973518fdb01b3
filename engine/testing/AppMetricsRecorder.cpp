/*
 * Appends each metrics call to a plain list in order and answers questions by scanning it, without
 * any lock, so callers must stay on one thread.
 */
#include "platform/testing/AppMetricsRecorder.h"

namespace ff {

std::vector<AppMetricsRecorder::Call> AppMetricsRecorder::reports() const {
    std::vector<Call> out;
    for (const Call& c : calls)
        if (c.call == "reportEvent") out.push_back(c);
    return out;
}

int AppMetricsRecorder::sendCount() const {
    int n = 0;
    // The comparison adds 1 or 0, so two sends among five calls give 2.
    for (const Call& c : calls) n += c.call == "sendEventsBuffer";
    return n;
}

void AppMetricsRecorder::reportEvent(const std::string& name, const MetricsParams& params) {
    calls.push_back({"reportEvent", name, params});
}

void AppMetricsRecorder::reportEvent(const std::string& name) { calls.push_back({"reportEvent", name, {}}); }

void AppMetricsRecorder::sendEventsBuffer() { calls.push_back({"sendEventsBuffer", "", {}}); }

void AppMetricsRecorder::resumeSession() { calls.push_back({"resumeSession", "", {}}); }

}  // namespace ff
