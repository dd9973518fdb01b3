// The remote A/B test: which remote values make group b, the retries while the configuration is not
// ready, errors, and who runs the test (a new player, once per start).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnalyticsFixture.h"
#include "progress/SaveKeys.h"

using namespace ff;

namespace {

class AbTestTest : public test::AnalyticsFixture {
protected:
    // A manager made by hand on a fresh install ("First" still 0), before its first frame.
    Analytics& makeManager() {
        Analytics& a = world->createObject("Analytics").add<Analytics>();
        world->flush();
        return a;
    }
    // Runs the manager's first frame; returns the world time of it, in seconds.
    double firstFrame() {
        world->step();
        return world->time();
    }
    void runUntil(double t) {
        while (world->time() < t) world->step();
    }
    int group() { return prefs().getInt(keys::B, -1); }
};

TEST_F(AbTestTest, OnlyExactlyBIsGroupB) {
    struct Case {
        const char* remote;  // nullptr: the key is absent, the default "a" is read
        int group;
        const char* valSt;  // afterwards
    };
    const Case cases[] = {
        {"b", 1, "b"}, {"B", 0, "B"}, {"bb", 0, "bb"}, {"a", 0, "a"}, {"", 0, "before"}, {nullptr, 0, "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remote ? std::string("\"") + c.remote + "\"" : std::string("absent"));
        newRun();
        setPrefs(makeMemoryPrefs());
        prefs().setInt(keys::B, 1 - c.group);  // the opposite, so the write shows
        game.ready = true;
        game.remoteValues.clear();
        if (c.remote) game.remoteValues["bg"] = c.remote;
        size_t logBefore = logged().size();
        Analytics& a = makeManager();
        a.valSt = "before";
        firstFrame();
        EXPECT_EQ(group(), c.group);
        EXPECT_EQ(a.valSt, c.valSt);
        EXPECT_EQ(game.reads, std::vector<std::string>{"bg"});
        auto lines = logged();
        ASSERT_EQ(lines.size(), logBefore + 1);
        EXPECT_EQ(lines.back().text, std::string("GameAnalyticsTest ") + c.valSt);
    }
}

TEST_F(AbTestTest, ConfigurationNeverReadyIsTriedFourTimesTwoSecondsApartThenGroupA) {
    prefs().setInt(keys::B, 1);
    Analytics& a = makeManager();
    double t0 = firstFrame();
    EXPECT_EQ(game.readyChecks, 1);
    for (int retry = 1; retry <= 3; ++retry) {
        SCOPED_TRACE(retry);
        runUntil(t0 + 2.0 * retry - 0.05);
        EXPECT_EQ(game.readyChecks, retry);
        EXPECT_EQ(group(), 1);
        runUntil(t0 + 2.0 * retry + 0.05);
        EXPECT_EQ(game.readyChecks, retry + 1);
    }
    EXPECT_EQ(group(), 0);
    EXPECT_EQ(a.rulesRecallTime, 3);
    runUntil(t0 + 20);
    EXPECT_EQ(game.readyChecks, 4);  // no further attempt this run
    EXPECT_TRUE(game.reads.empty());
}

TEST_F(AbTestTest, ConfigurationReadyByTheThirdRetryCompletesThenAndLaterIsGroupA) {
    struct Case {
        double readyAfter;  // seconds after the first frame
        int group;
        int readyChecks;
    };
    const Case cases[] = {{1.9, 1, 2}, {5.9, 1, 4}, {6.1, 0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readyAfter);
        newRun();
        setPrefs(makeMemoryPrefs());
        game.ready = false;
        game.remoteValues = {{"bg", "b"}};
        makeManager();
        double t0 = firstFrame();
        runUntil(t0 + c.readyAfter);
        if (c.readyAfter < 6) {
            EXPECT_EQ(group(), -1);  // nothing written while still trying
        }
        game.ready = true;
        runUntil(t0 + 10);
        EXPECT_EQ(group(), c.group);
        EXPECT_EQ(game.readyChecks, c.readyChecks);
    }
}

TEST_F(AbTestTest, AReadErrorIsLoggedAndGivesGroupA) {
    prefs().setInt(keys::B, 1);
    game.ready = true;
    game.remoteValues = {{"bg", "b"}};
    game.failRead = "fetch timed out";
    makeManager();
    firstFrame();
    EXPECT_EQ(group(), 0);
    EXPECT_EQ(loggedCount("Remoteconfig exception=>fetch timed out"), 1);
    for (const auto& l : logged()) EXPECT_EQ(l.text.rfind("GameAnalyticsTest", 0), std::string::npos) << l.text;
}

TEST_F(AbTestTest, ReturningPlayerKeepsTheStoredGroup) {
    prefs().setInt(keys::First, 1);
    prefs().setInt(keys::B, 1);
    game.ready = true;
    game.remoteValues = {{"bg", "a"}};
    makeManager();
    runUntil(10);
    EXPECT_FALSE(Analytics::isNewUser);
    EXPECT_EQ(game.readyChecks, 0);
    EXPECT_EQ(group(), 1);
}

// Through the real scenes: the install's first start is recognised although the menu writes "First"
// before the manager's first frame; the next start does not run the test again.
TEST_F(AbTestTest, TheInstallsFirstStartRunsTheTestAndTheNextDoesNot) {
    game.ready = true;
    game.remoteValues = {{"bg", "b"}};
    load("Splash");
    ASSERT_EQ(world->sceneName(), "MainMenu");
    EXPECT_EQ(prefs().getInt(keys::First), 1);
    EXPECT_EQ(group(), 1);

    newRun();
    game.ready = true;
    game.remoteValues = {{"bg", "a"}};
    load("MainMenu");
    world->stepSeconds(8);
    EXPECT_EQ(game.readyChecks, 0);
    EXPECT_EQ(group(), 1);
}

}  // namespace
