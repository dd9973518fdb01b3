#include "engine/services/LocalAnalyticsGame.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/files/TextLimits.h"
#include "platform/log.h"

namespace ff {

namespace fs = std::filesystem;

LocalAnalyticsGame::LocalAnalyticsGame(Settings settings)
    : settings_(std::move(settings)),
      configPath_((fs::path(settings_.dataDir) / "remote-config.json").string()),
      writer_(settings_.dataDir, "game.jsonl", "game") {
    if (!(settings_.remoteConfigDelay >= 0)) settings_.remoteConfigDelay = 0;  // also catches NaN
}

double LocalAnalyticsGame::now() const {
    if (settings_.clock) return settings_.clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {
// A remote configuration is a few short texts; anything far larger is not one, and copying it into the
// log and the analytics lines would only bury them.
constexpr size_t kMaxConfigBytes = 1 << 20;
constexpr size_t kMaxTextBytes = 1024;
}  // namespace

LocalAnalyticsGame::ConfigState LocalAnalyticsGame::loadRemoteConfig() {
    auto broken = [this](const std::string& why) {
        log::message("Remote config: " + configPath_ + " " + why + "; remote configuration stays off");
        return ConfigState::Broken;
    };
    std::error_code ec;
    const fs::file_status st = fs::status(configPath_, ec);
    if (st.type() == fs::file_type::not_found) return ConfigState::Absent;
    if (ec) return broken("cannot be read (" + ec.message() + ")");
    if (!fs::is_regular_file(st)) return broken("is not a file");
    std::string text, why;
    if (!files::readCapped(configPath_, kMaxConfigBytes, "a remote configuration", text, why)) {
        log::message("Remote config: " + why + "; remote configuration stays off");
        return ConfigState::Broken;
    }
    if (!files::jsonNestingWithin(text)) {
        log::message("Remote config: " + files::tooDeep(configPath_) + "; remote configuration stays off");
        return ConfigState::Broken;
    }
    auto doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return broken("is not a JSON object of texts");
    for (const auto& [key, value] : doc.items()) {
        if (key.size() > kMaxTextBytes ||
            (value.is_string() && value.get_ref<const std::string&>().size() > kMaxTextBytes)) {
            log::message("Remote config: an entry in " + configPath_ + " is longer than " +
                         std::to_string(kMaxTextBytes) + " bytes; ignored");
        } else if (value.is_string()) {
            values_[key] = value.get<std::string>();
        } else {
            log::message("Remote config: \"" + key + "\" in " + configPath_ + " is a " + value.type_name() +
                         ", not a text; ignored");
        }
    }
    return ConfigState::Loaded;
}

void LocalAnalyticsGame::initialize() {
    if (initialized_) return;  // the manager initialises once per run; a second call changes nothing
    initialized_ = true;
    ConfigState state = loadRemoteConfig();
    haveConfig_ = state == ConfigState::Loaded;
    readyAt_ = now() + settings_.remoteConfigDelay;
    static const char* kStateNames[] = {"absent", "broken", "loaded"};
    writer_.write(
        "initialize", "",
        {{"remoteConfig", kStateNames[static_cast<int>(state)]}, {"remoteConfigDelay", settings_.remoteConfigDelay}});
}

void LocalAnalyticsGame::progression(Progression status, const std::string& first, const std::string& second) {
    if (!initialized_) {
        // A real SDK drops these too; say so once so that a missing manager is easy to spot.
        if (!warnedEarly_) {
            warnedEarly_ = true;
            log::message("Game analytics: progression event before initialise; dropped");
        }
        return;
    }
    writer_.write("progression", progressionName(status), {{"first", first}, {"second", second}});
}

bool LocalAnalyticsGame::remoteConfigReady() {
    // A hair of slack: the delay and the retries that wait for it are sums of the same frame steps.
    return initialized_ && haveConfig_ && now() + 1e-9 >= readyAt_;
}

std::string LocalAnalyticsGame::remoteConfigValue(const std::string& key, const std::string& defaultValue) {
    bool ready = remoteConfigReady();
    std::string value = defaultValue;
    if (ready) {
        auto it = values_.find(key);
        if (it != values_.end()) value = it->second;
    }
    writer_.write("remoteConfigValue", key, {{"default", defaultValue}, {"value", value}, {"ready", ready}});
    return value;
}

}  // namespace ff
