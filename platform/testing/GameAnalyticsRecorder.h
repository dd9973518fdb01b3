// The game-analytics service for tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/analytics_game.h"

namespace ff {

// Remembers every call, for tests. Its remote configuration is whatever the test puts in `ready` and
// `remoteValues`; a non-empty `failRead` makes remoteConfigValue() throw std::runtime_error with it.
class GameAnalyticsRecorder : public GameAnalyticsService {
public:
    struct ProgressionEvent {
        Progression status = Progression::Start;
        std::string first, second;
        bool operator==(const ProgressionEvent&) const = default;
    };

    int initializeCalls = 0;
    std::vector<ProgressionEvent> progressions;
    int readyChecks = 0;             // calls of remoteConfigReady()
    std::vector<std::string> reads;  // keys asked of remoteConfigValue(), in order

    bool ready = false;
    std::map<std::string, std::string> remoteValues;
    std::string failRead;

    void clear();

    void initialize() override { ++initializeCalls; }
    void progression(Progression status, const std::string& first, const std::string& second) override;
    bool remoteConfigReady() override;
    std::string remoteConfigValue(const std::string& key, const std::string& defaultValue) override;
};

}  // namespace ff
