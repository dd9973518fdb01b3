// The analytics managers as the game's scenes hold them: one of each for the whole run, first visits
// reported once per install, and a level's start reported to both services.
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "analytics/FirebaseHandler.h"
#include "level/LevelManager.h"
#include "progress/SaveKeys.h"

using namespace ff;

namespace {

using ScenesReportTest = test::AnalyticsFixture;

// Loads real scenes in sequence and compares what the recorded services received with what the
// saved flags say. Within a run the counts add up over loads; newRun starts them again while the
// saved flags stay, which is how a second start is told from a second visit. The first helper
// counts live holders of a component, and the tests use it to show that repeated loads leave a
// single manager of each kind. Tests that count calls by position clear the metrics record first.
template <class T>
int objectsWith(World& w) {
    int n = 0;
    // Objects being destroyed are skipped, so a duplicate manager on its way out does not count as
    // a second one.
    for (auto& o : w.objects()) n += !o->isDestroying() && o->get<T>() != nullptr;
    return n;
}

TEST_F(ScenesReportTest, MainMenuFirstVisitIsReportedOnceAndASecondStartReportsNothing) {
    load("MainMenu");
    load("MainMenu");  // back in the menu in the same run
    EXPECT_EQ(reportsKeyed("FirstTimeEvent", "MainMenu"), 1);
    // The total is checked as well as the keyed count, so an extra report under another name would
    // also fail.
    EXPECT_EQ(metrics.reports().size(), 1u);
    EXPECT_TRUE(eachReportSentOnce());
    EXPECT_EQ(prefs().getInt(keys::FirstMainMenu), 1);

    // The prefs are not replaced here, so FirstMainMenu is still 1 and the new run has nothing to
    // report.
    newRun();
    load("MainMenu");
    EXPECT_EQ(reportsKeyed("FirstTimeEvent", "MainMenu"), 0);
    EXPECT_TRUE(metrics.reports().empty());
}

TEST_F(ScenesReportTest, OneOfEachManagerLivesThroughTheRunAndTheServicesStartOnce) {
    load("Splash");  // a device with enough memory goes straight on to the menu
    ASSERT_EQ(world->sceneName(), "MainMenu");
    Analytics* first = Analytics::inst.get();
    AMAnalytics* firstMetrics = AMAnalytics::inst.get();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstMetrics, nullptr);
    for (const char* scene : {"Level1", "MainMenu", "Level1"}) {
        load(scene);
        SCOPED_TRACE(scene);
        EXPECT_EQ(objectsWith<Analytics>(*world), 1);
        EXPECT_EQ(objectsWith<AMAnalytics>(*world), 1);
        EXPECT_EQ(objectsWith<FirebaseHandler>(*world), 1);
        EXPECT_EQ(Analytics::inst.get(), first);
        EXPECT_EQ(AMAnalytics::inst.get(), firstMetrics);
    }
    // The dependency check answers on another thread, so the test waits for it before it reads the
    // recorded calls.
    measurement.waitForChecks();
    EXPECT_EQ(game.initializeCalls, 1);
    int checks = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& c : measurement.calls()) checks += c.call == "checkAndFixDependencies";
    EXPECT_EQ(checks, 1);
}

TEST_F(ScenesReportTest, LevelStartReachesBothServicesEveryTimeAndTheFirstGameOnce) {
    load("Level1");
    EXPECT_EQ(game.initializeCalls, 1);
    EXPECT_EQ(progressions(Progression::Start, "LevelStart", "Level1"), 1);
    EXPECT_EQ(reportsKeyed("LevelStart", "Level1"), 1);
    EXPECT_EQ(reportsKeyed("FirstTimeEvent", "GamePlay"), 1);

    load("Level1");  // restart
    EXPECT_EQ(progressions(Progression::Start, "LevelStart", "Level1"), 2);
    EXPECT_EQ(reportsKeyed("LevelStart", "Level1"), 2);
    EXPECT_EQ(reportsKeyed("FirstTimeEvent", "GamePlay"), 1);

    newRun();
    load("Level1");
    EXPECT_EQ(progressions(Progression::Start, "LevelStart", "Level1"), 1);
    EXPECT_EQ(reportsKeyed("LevelStart", "Level1"), 1);
    EXPECT_EQ(reportsKeyed("FirstTimeEvent", "GamePlay"), 0);
    EXPECT_EQ(game.progressions.size(), 1u);
    EXPECT_EQ(metrics.reports().size(), 1u);
    EXPECT_TRUE(eachReportSentOnce());
}

TEST_F(ScenesReportTest, FirstGameReachedWithoutTheMetricsManagerIsNeverReportedLater) {
    // Only a LevelManager exists here, with no metrics manager to report through. The FirstGame
    // flag is still set, so the full scene in the next run sends LevelStart but no first-game
    // event.
    world->createObject("Reporter").add<LevelManager>();
    world->step();
    EXPECT_EQ(prefs().getInt(keys::FirstGame), 1);
    EXPECT_TRUE(metrics.calls.empty());

    newRun();
    load("Level1");
    EXPECT_EQ(reportsKeyed("FirstTimeEvent", "GamePlay"), 0);
    EXPECT_EQ(reportsKeyed("LevelStart", "Level1"), 1);
}

TEST_F(ScenesReportTest, ReportShapesEachSendTheBufferOnce) {
    load("MainMenu");
    metrics.clear();
    AMAnalytics& am = *AMAnalytics::inst;
    am.ReportEvent("Ads", "Max_rew");
    am.ReportEvent("ADS", "Intersitial", "ADMOB");
    am.ReportEvent("Alone");
    am.ResumeSession();
    // Three reports, each followed by its buffer send, make six calls, and ResumeSession is the
    // seventh.
    ASSERT_EQ(metrics.calls.size(), 7u);
    EXPECT_EQ(metrics.calls[6].call, "resumeSession");
    // ResumeSession has no buffer send of its own, so it is removed before the report and send
    // pairs are checked.
    metrics.calls.pop_back();
    EXPECT_TRUE(eachReportSentOnce());
    auto reports = metrics.reports();
    EXPECT_EQ(reports[1].params, (MetricsParams{{"Intersitial", std::string("ADMOB")}}));
    EXPECT_TRUE(reports[2].params.empty());
    // The single-text shape's value is the same for every report of the run.
    load("Level1");
    // The record has not been cleared since the three reports above, so the last entry is the one
    // from loading Level1.
    auto later = metrics.reports();
    EXPECT_EQ(later.back().params.at("Level1"), reports[0].params.at("Max_rew"));
}

}  // namespace
