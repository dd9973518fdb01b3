// The local game-analytics service: writes every progression event (and every remote read) as a JSON line
// to <data-dir>/analytics/game.jsonl, and serves remote configuration from <data-dir>/remote-config.json.
//
// The remote configuration file is one JSON object of texts, e.g. {"bg": "b"}. It is read once, at
// initialize(), and becomes ready `remoteConfigDelay` seconds later on the service's clock, standing in
// for the fetch of a real SDK. No file: never ready. A file that cannot be used (not readable, not a
// plain file, over 1 MB, not JSON, not an object) is logged once and treated as no file; a field that
// is not a text, or a key or text over 1 KB, is logged and skipped.
// Calling context: main thread.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/services/LocalAnalyticsWriter.h"
#include "platform/analytics_game.h"

namespace ff {

class LocalAnalyticsGame final : public GameAnalyticsService {
public:
    // Seconds on a monotonic clock. The game passes its world time so that the delay follows game time
    // (and headless runs); tests pass a value they move by hand.
    using Clock = std::function<double()>;

    struct Settings {
        std::string dataDir;
        double remoteConfigDelay = 0;  // seconds from initialize() until the configuration is ready, >= 0
        Clock clock{};                 // empty: the steady wall clock
    };

    explicit LocalAnalyticsGame(Settings settings);

    void initialize() override;
    void progression(Progression status, const std::string& first, const std::string& second) override;
    bool remoteConfigReady() override;
    std::string remoteConfigValue(const std::string& key, const std::string& defaultValue) override;

    const std::string& logPath() const { return writer_.path(); }
    const std::string& remoteConfigPath() const { return configPath_; }

private:
    enum class ConfigState { Absent, Broken, Loaded };
    ConfigState loadRemoteConfig();
    double now() const;

    Settings settings_;
    std::string configPath_;
    LocalAnalyticsWriter writer_;
    bool initialized_ = false;
    bool haveConfig_ = false;
    double readyAt_ = 0;  // clock seconds
    std::map<std::string, std::string> values_;
    bool warnedEarly_ = false;
};

}  // namespace ff
