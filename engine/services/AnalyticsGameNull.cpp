// The game-analytics null backend and the accessor that hands out the installed service.
#include <atomic>

#include "platform/analytics_game.h"

namespace ff {

std::string_view progressionName(Progression status) {
    switch (status) {
        case Progression::Start:
            return "start";
        case Progression::Complete:
            return "complete";
        case Progression::Fail:
            return "fail";
    }
    return "unknown";
}

namespace {

// No SDK: drops events; remote configuration never arrives, so every read gives the default.
class NullGameAnalytics final : public GameAnalyticsService {
public:
    void initialize() override {}
    void progression(Progression, const std::string&, const std::string&) override {}
    bool remoteConfigReady() override { return false; }
    std::string remoteConfigValue(const std::string&, const std::string& defaultValue) override { return defaultValue; }
};

NullGameAnalytics gNullGame;
std::atomic<GameAnalyticsService*> gGameInstalled{nullptr};

}  // namespace

GameAnalyticsService& gameAnalytics() {
    GameAnalyticsService* s = gGameInstalled.load(std::memory_order_acquire);
    return s ? *s : gNullGame;
}

void setGameAnalytics(GameAnalyticsService* service) { gGameInstalled.store(service, std::memory_order_release); }

}  // namespace ff
