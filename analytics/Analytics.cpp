#include "analytics/Analytics.h"

#include <exception>

#include "platform/analytics_game.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {

namespace {
constexpr int32_t kMaxRecalls = 3;        // retries after the first attempt
constexpr float kRecallDelaySeconds = 2;  // between attempts
}  // namespace

void Analytics::awake() {
    if (inst && inst.get() != this) {
        world().destroy(object());
        return;
    }
    inst = Ref<Analytics>(this);
    world().dontDestroyOnLoad(object());
    // A new player is recognised here: "First" is written by the main menu's first-run step, so it
    // still reads 0 when the first manager of the install's first start is created (the managers come
    // first in every scene, ahead of the main menu). That is before this manager's first frame, where
    // the switch is read.
    if (prefs().getInt(keys::First) == 0) isNewUser = true;
    gameAnalytics().initialize();
}

void Analytics::start() {
    if (isNewUser) AbTest();
}

void Analytics::GA_ProgStart(const std::string& first, const std::string& second) {
    gameAnalytics().progression(Progression::Start, first, second);
}

void Analytics::GA_ProgComplete(const std::string& first, const std::string& second) {
    gameAnalytics().progression(Progression::Complete, first, second);
}

void Analytics::GA_ProgFailed(const std::string& first, const std::string& second) {
    gameAnalytics().progression(Progression::Fail, first, second);
}

void Analytics::AbTest() {
    GameAnalyticsService& service = gameAnalytics();
    if (!service.remoteConfigReady()) {
        if (rulesRecallTime < kMaxRecalls) {
            ++rulesRecallTime;
            invoke("AbTest", kRecallDelaySeconds);
        } else {
            prefs().setInt(keys::B, 0);  // never ready this run: group a
        }
        return;
    }
    try {
        std::string value = service.remoteConfigValue("bg", "a");
        if (value.empty()) {
            prefs().setInt(keys::B, 0);
        } else {
            valSt = value;
            // Exact and case-sensitive: "B" or "bb" is group a.
            prefs().setInt(keys::B, valSt == "b" ? 1 : 0);
        }
        log::message("GameAnalyticsTest " + valSt);
    } catch (const std::exception& e) {
        log::message(std::string("Remoteconfig exception=>") + e.what());
        prefs().setInt(keys::B, 0);
    } catch (...) {
        log::message("Remoteconfig exception=>unknown error");
        prefs().setInt(keys::B, 0);
    }
}

}  // namespace ff
