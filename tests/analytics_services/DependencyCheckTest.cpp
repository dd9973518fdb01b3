// The app-measurement dependency check: its continuation runs off the calling thread with the forced
// status, may call the service from there, and cannot take the process down.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <future>
#include <set>
#include <thread>

#include "AnalyticsTestSupport.h"
#include "engine/services/LocalAnalytics.h"
#include "platform/analytics_game.h"
#include "platform/analytics_metrics.h"
#include "platform/testing/AppMeasurementRecorder.h"

namespace ff::test {
namespace {

using ::testing::HasSubstr;

// Checks how a dependency check delivers its status, using the file-writing service, the recorder
// and the backends that stand in when nothing is installed. The shared helper starts a check and
// returns a future, and its continuation talks to whichever service is installed at that moment. A
// test that wants to see those follow-up calls must therefore install its service first, and
// uninstall it only after waitForChecks. The remaining tests cover a throwing continuation, the
// status names and the return to the null backends.
const DependencyStatus kStatuses[] = {DependencyStatus::Available, DependencyStatus::UnavailableDisabled,
                                      DependencyStatus::UnavailableMissing, kLastDependencyStatus};

// Carries the continuation's thread id back to the test, which compares it with its own to see
// where the continuation ran.
struct Answer {
    std::thread::id thread;
    DependencyStatus status;
};

// Starts a check whose continuation does what the game's start-up does with it: note the answer and,
// when available, switch collection on and set the user property through the installed service.
std::future<Answer> startCheck(AppMeasurementService& service) {
    // A std::promise cannot be copied. Holding it through a shared_ptr keeps the lambda copyable
    // and the promise alive after this function returns.
    auto promise = std::make_shared<std::promise<Answer>>();
    auto future = promise->get_future();
    service.checkAndFixDependencies([promise](DependencyStatus s) {
        if (s == DependencyStatus::Available) {
            appMeasurement().setCollectionEnabled(true);
            appMeasurement().setUserProperty(kUserPropertySignUpMethod, "Google");
        }
        // Set last, so once the future is ready both service calls above have returned and their
        // effects can be checked.
        promise->set_value({std::this_thread::get_id(), s});
    });
    return future;
}

class DependencyCheck : public AnalyticsDirTest {};

TEST_F(DependencyCheck, LocalServiceAnswersTheForcedStatusOnAWorkerThread) {
    for (DependencyStatus forced : kStatuses) {
        SCOPED_TRACE(std::string(dependencyStatusName(forced)));
        // The service appends to its file, so the previous status's lines must go before this
        // round's lines are counted.
        std::filesystem::remove_all(dir / "analytics");
        LocalAnalyticsMeasurement m({dir.string(), forced});
        setAppMeasurement(&m);
        Answer a = startCheck(m).get();
        // The future becomes ready while the continuation is still running. Waiting here lets the
        // worker finish before the service is uninstalled and destroyed.
        m.waitForChecks();
        setAppMeasurement(nullptr);

        EXPECT_NE(a.thread, std::this_thread::get_id());
        EXPECT_EQ(a.status, forced);
        auto l = lines("measurement.jsonl");
        ASSERT_FALSE(l.empty());
        EXPECT_EQ(l[0]["call"], "checkAndFixDependencies");
        EXPECT_EQ(l[0]["params"]["status"], std::string(dependencyStatusName(forced)));
        // Available gives three lines: the check, the collection switch and the user property. Any
        // other status leaves just the check.
        EXPECT_EQ(l.size(), forced == DependencyStatus::Available ? 3u : 1u);
    }
}

TEST_F(DependencyCheck, AvailableIsTheDefault) {
    // Only the folder is given, so the status comes from the default.
    LocalAnalytics local({dir.string()});
    EXPECT_EQ(startCheck(local.measurement()).get().status, DependencyStatus::Available);
}

TEST_F(DependencyCheck, RecorderAnswersOnAWorkerThreadOrWhenTold) {
    for (DependencyStatus forced : kStatuses) {
        SCOPED_TRACE(std::string(dependencyStatusName(forced)));
        AppMeasurementRecorder rec;
        rec.setStatus(forced);
        setAppMeasurement(&rec);
        Answer a = startCheck(rec).get();
        rec.waitForChecks();
        EXPECT_NE(a.thread, std::this_thread::get_id());
        EXPECT_EQ(a.status, forced);
        // An empty optional means collection was never switched either way, which differs from
        // being switched off.
        EXPECT_EQ(rec.collectionEnabled(),
                  forced == DependencyStatus::Available ? std::optional<bool>(true) : std::nullopt);
        setAppMeasurement(nullptr);
    }

    AppMeasurementRecorder held;
    // A held check stays pending until completeChecks runs its continuation on the calling thread,
    // so here the thread ids are equal, unlike in the loop above.
    held.setHoldChecks(true);
    held.setStatus(DependencyStatus::UnavailableUpdating);
    auto future = startCheck(held);
    EXPECT_EQ(held.pendingChecks(), 1);
    // A wait of zero seconds only polls, so an unanswered check shows as a timeout without
    // blocking the test.
    EXPECT_EQ(future.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_EQ(held.completeChecks(), 1);
    Answer a = future.get();
    EXPECT_EQ(a.thread, std::this_thread::get_id());
    EXPECT_EQ(a.status, DependencyStatus::UnavailableUpdating);
    EXPECT_EQ(held.pendingChecks(), 0);
}

TEST_F(DependencyCheck, AThrowingContinuationIsLoggedAndTheProcessGoesOn) {
    LocalAnalyticsMeasurement m({dir.string()});
    // An exception that leaves a std::thread's function ends the process, so reaching the lines
    // below already shows that it was caught.
    m.checkAndFixDependencies([](DependencyStatus) { throw std::runtime_error("boom"); });
    m.waitForChecks();
    auto log = logged();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_THAT(log[0], HasSubstr("boom"));
}

TEST_F(DependencyCheck, StatusNamesRoundTrip) {
    EXPECT_EQ(dependencyStatusName(DependencyStatus::Available), "Available");
    EXPECT_EQ(dependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
    std::set<std::string_view> seen;
    // The loop relies on the enum values running from 0 to kLastDependencyStatus without gaps. A
    // name used twice makes insert return false.
    for (int i = 0; i <= static_cast<int>(kLastDependencyStatus); ++i) {
        auto s = static_cast<DependencyStatus>(i);
        EXPECT_TRUE(seen.insert(dependencyStatusName(s)).second) << i;
        EXPECT_EQ(dependencyStatusFromName(dependencyStatusName(s)), s) << i;
    }
    // Names must match exactly: an empty text, another case, a bare prefix and a trailing space
    // each give nullopt.
    for (const char* bad : {"", "available", "Unavailable", "UnavailableMissing "})
        EXPECT_EQ(dependencyStatusFromName(bad), std::nullopt) << bad;
}

// With nothing installed, every service is there and unavailable.
TEST_F(DependencyCheck, NullBackendsAreUnavailableAndHarmless) {
    auto a = startCheck(appMeasurement()).get();
    EXPECT_EQ(a.status, DependencyStatus::UnavailableMissing);
    appMeasurement().logEvent("ad_impression", {{"value", 0.5}});

    gameAnalytics().initialize();
    gameAnalytics().progression(Progression::Start, "LevelStart", "Level1");
    EXPECT_FALSE(gameAnalytics().remoteConfigReady());
    EXPECT_EQ(gameAnalytics().remoteConfigValue("bg", "a"), "a");

    appMetrics().reportEvent("LevelStart", {{"Level1", "AMAnalytics"}});
    appMetrics().sendEventsBuffer();

    // Installing and dropping a bundle restores exactly these.
    {
        // The scope matters: the bundle's destructor puts the null backends back, and the checks
        // after the block depend on that.
        LocalAnalytics local({dir.string()});
        local.install();
        EXPECT_EQ(&gameAnalytics(), &local.game());
        EXPECT_EQ(&appMeasurement(), &local.measurement());
        EXPECT_EQ(&appMetrics(), &local.metrics());
    }
    EXPECT_FALSE(gameAnalytics().remoteConfigReady());
    EXPECT_EQ(startCheck(appMeasurement()).get().status, DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(logged().empty());
}

}  // namespace
}  // namespace ff::test
