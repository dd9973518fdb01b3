// The game-analytics service: level-progression events and the remote configuration that chooses the
// player's A/B group. The desktop build stands a local service behind this header (engine/
// LocalAnalyticsGame) that writes JSON lines; a real SDK binding would replace it.
//
// Calling context: main thread. Nothing here fails toward the caller: progression reports are fire and
// forget. A binding may throw std::exception from remoteConfigValue() when its SDK fails; the caller
// catches that (the A/B test treats it as group a).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ff {

// Status of a progression event. The two texts that go with it are the first and second level of the
// progression hierarchy ("LevelStart", then the scene name).
enum class Progression { Start, Complete, Fail };

// "start", "complete", "fail": the text written to event logs.
std::string_view progressionName(Progression status);

class GameAnalyticsService {
public:
    virtual ~GameAnalyticsService() = default;

    // Starts the service; called once per run by the analytics manager. Progression events sent before
    // it may be dropped, and remote configuration never becomes ready before it.
    virtual void initialize() = 0;

    virtual void progression(Progression status, const std::string& first, const std::string& second) = 0;

    // True once the remote configuration has arrived; until then remoteConfigValue() gives the default.
    virtual bool remoteConfigReady() = 0;

    // The remote value of `key` as text, or `defaultValue` when the key is absent or the configuration is
    // not ready. A present but empty value comes back empty, not as the default.
    virtual std::string remoteConfigValue(const std::string& key, const std::string& defaultValue) = 0;
};

// The service the game uses. Until one is installed this is a null backend: it drops every event and its
// remote configuration is never ready.
GameAnalyticsService& gameAnalytics();
void setGameAnalytics(GameAnalyticsService* service);  // not owned; nullptr restores the null backend

}  // namespace ff
