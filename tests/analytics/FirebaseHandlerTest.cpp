// The app-measurement start-up: the dependency check answers on a worker thread, the answer stores the
// status and talks only to the service and the log. Run this file under ThreadSanitizer too: the
// worker's answer races the main thread's frames and a scene load that destroys the handler.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "AnalyticsFixture.h"
#include "analytics/FirebaseHandler.h"

using namespace ff;

namespace {

class FirebaseHandlerTest : public test::AnalyticsFixture {
protected:
    FirebaseHandler& makeHandler() {
        FirebaseHandler& h = world->createObject("FirebaseHandler").add<FirebaseHandler>();
        world->flush();
        return h;
    }
    std::vector<std::string> serviceCalls() {
        std::vector<std::string> out;
        for (const auto& c : measurement.calls()) out.push_back(c.call + " " + c.name + " " + c.value);
        return out;
    }
};

TEST_F(FirebaseHandlerTest, AvailableSwitchesCollectionOnAndSetsTheSignUpMethodOffTheMainThread) {
    FirebaseHandler& handler = makeHandler();
    auto status = handler.dependencyStatus;
    EXPECT_EQ(status->load(), kLastDependencyStatus);
    world->step();  // start(): the check begins
    // The main thread goes on with its frames while the worker answers.
    world->stepSeconds(0.5f);
    measurement.waitForChecks();
    EXPECT_EQ(status->load(), DependencyStatus::Available);
    EXPECT_EQ(serviceCalls(), (std::vector<std::string>{"checkAndFixDependencies  ", "setCollectionEnabled  true",
                                                        "setUserProperty sign_up_method Google"}));
    std::vector<std::string> lines;
    for (const auto& l : logged()) {
        lines.push_back(l.text);
        EXPECT_NE(l.thread, std::this_thread::get_id()) << l.text;
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"Enabling data collection.", "Set user properties."}));
}

TEST_F(FirebaseHandlerTest, AnyOtherStatusLogsOneLineNamingItAndSwitchesNothing) {
    for (DependencyStatus s : {DependencyStatus::UnavailableDisabled, DependencyStatus::UnavailableMissing,
                               DependencyStatus::UnavailableUpdaterequired, DependencyStatus::UnavailableOther}) {
        std::string name(dependencyStatusName(s));
        SCOPED_TRACE(name);
        newRun();
        measurement.setStatus(s);
        size_t before = logged().size();
        FirebaseHandler& handler = makeHandler();
        auto status = handler.dependencyStatus;
        world->step();
        measurement.waitForChecks();
        EXPECT_EQ(status->load(), s);
        EXPECT_EQ(serviceCalls(), std::vector<std::string>{"checkAndFixDependencies  "});
        auto lines = logged();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_EQ(lines.back().text, "Could not resolve all Firebase dependencies: " + name);
    }
}

TEST_F(FirebaseHandlerTest, TheAnswerStillLandsWhenTheHandlerIsGoneFirst) {
    measurement.setHoldChecks(true);
    FirebaseHandler& handler = makeHandler();
    auto status = handler.dependencyStatus;
    world->step();
    ASSERT_EQ(measurement.pendingChecks(), 1);
    EXPECT_EQ(status->load(), kLastDependencyStatus);
    world->clear();  // the scene that held it is unloaded
    EXPECT_EQ(measurement.completeChecks(), 1);
    EXPECT_EQ(status->load(), DependencyStatus::Available);
    EXPECT_EQ(measurement.collectionEnabled(), std::optional<bool>(true));
}

// A real worker answering while the main thread loads scenes that destroy the handler: under
// ThreadSanitizer a touch of anything but the status cell, the service and the log would be reported.
TEST_F(FirebaseHandlerTest, TheWorkersAnswerRacesSceneLoadsSafely) {
    registerScene("AnalyticsEmpty", [](World&) {});
    for (int round = 0; round < 20; ++round) {
        newRun();
        FirebaseHandler& handler = makeHandler();
        auto status = handler.dependencyStatus;
        world->step();
        load("AnalyticsEmpty");  // the handler goes with the old scene
        world->step();
        measurement.waitForChecks();
        EXPECT_EQ(status->load(), DependencyStatus::Available);
    }
    EXPECT_EQ(loggedCount("Enabling data collection."), 20);
}

}  // namespace
