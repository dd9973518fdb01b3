/*
 * Logs progression calls and config reads, and answers the reads from values set beforehand.
 */
#include <stdexcept>

#include "platform/testing/GameAnalyticsRecorder.h"

namespace ff {

// Clears what was recorded; ready, failRead and remoteValues keep their settings.
void GameAnalyticsRecorder::clear() {
    initializeCalls = 0;
    progressions.clear();
    readyChecks = 0;
    reads.clear();
}

void GameAnalyticsRecorder::progression(Progression status, const std::string& first, const std::string& second) {
    progressions.push_back({status, first, second});
}

bool GameAnalyticsRecorder::remoteConfigReady() {
    ++readyChecks;
    return ready;
}

std::string GameAnalyticsRecorder::remoteConfigValue(const std::string& key, const std::string& defaultValue) {
    // Noted before the throw, so a failed read still shows.
    reads.push_back(key);
    if (!failRead.empty()) throw std::runtime_error(failRead);
    if (!ready) return defaultValue;
    auto it = remoteValues.find(key);
    return it == remoteValues.end() ? defaultValue : it->second;
}

}  // namespace ff
