// The real game killed (SIGKILL, from inside the save's own file layer) at the writes and syncs of a first start,
// of a level's end and of an upgrade purchase; after each kill the save is opened as the next start
// opens it and held against the trace of what the killed game was told was stored. Every fifth kill the
// game is also started again on the same folder. FISTFALL_SOAK_KILLS sets the number of kills (60 here;
// `./play soak` runs 1,000); the figures are printed at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "tests/prefs/SaveRuns.h"

// Named so the build makes the game before this test: FF_FISTFALL_EXE.

namespace ff {
namespace {

using namespace test;

int killsWanted() {
    const char* text = std::getenv("FISTFALL_SOAK_KILLS");
    const int n = text ? std::atoi(text) : 0;
    return n > 0 ? n : 60;
}

TEST(SaveCrashLoop, NoWriteThatReturnedIsLostAndNoBlockIsTorn) {
    const int wanted = killsWanted();
    struct Figures {
        int kills = 0, runsEndedFirst = 0, writesReturned = 0, writesLost = 0, blocksTorn = 0, restarts = 0;
    } total;
    Scratch s("crash");
    for (size_t phase = 0; phase < std::size(kMoments); ++phase) {
        const Moment m = kMoments[phase];
        // Every write and every sync of the moment is a place to die: the kills go round them in turn.
        std::vector<std::string> points;
        const MomentCalls& calls = momentCalls(m);
        for (int n = calls.writes.from + 1; n <= calls.writes.to; ++n) points.push_back("write:" + std::to_string(n));
        for (int n = calls.syncs.from + 1; n <= calls.syncs.to; ++n) points.push_back("sync:" + std::to_string(n));
        ASSERT_FALSE(points.empty()) << momentRun(m).name;
        const int share = wanted / 3 + (static_cast<int>(phase) < wanted % 3 ? 1 : 0);
        for (int i = 0; i < share; ++i) {
            const std::string& point = points[static_cast<size_t>(i) % points.size()];
            SCOPED_TRACE(std::string(momentRun(m).name) + ", killed at " + point);
            setUp(m, s);
            const Values before = readSave(s.save());
            GameRun r = runMoment(m, s.dir / "data",
                                  {{"FISTFALL_SAVE_FAULT", point + ":kill"}, {"FISTFALL_SAVE_TRACE", s.trace()}});
            if (r.code != 128 + SIGKILL) {
                // The run wrote less than the dry run did this time: nothing was killed.
                EXPECT_EQ(r.code, 0) << r.err;
                ++total.runsEndedFirst;
                continue;
            }
            ++total.kills;
            TraceVerdict v = checkTrace(readTrace(s.trace()), before, readSave(s.save()));
            total.writesReturned += v.writesReturned;
            total.writesLost += v.writesLost;
            total.blocksTorn += v.blocksTorn;
            EXPECT_TRUE(v.problems.empty()) << joined(v.problems);
            if (total.kills % 5 == 1) {
                // The next start plays on from what is there.
                GameRun again = runMoment(Moment::FirstStart, s.dir / "data", {}, {"--dump-state"});
                ++total.restarts;
                ASSERT_EQ(again.code, 0) << again.err;
                const Values state = dumpedValues(json::parse(again.out.substr(0, again.out.find('\n'))));
                EXPECT_TRUE(firstRunWhole(state) && state.count("First")) << again.out;
                EXPECT_TRUE(levelsWhole(state)) << again.out;
            }
        }
    }
    std::printf(
        "soak: kills %d, writes returned %d, writes lost %d, blocks torn %d (restarts %d, runs that ended "
        "before their kill %d)\n",
        total.kills, total.writesReturned, total.writesLost, total.blocksTorn, total.restarts, total.runsEndedFirst);
    EXPECT_EQ(total.writesLost, 0);
    EXPECT_EQ(total.blocksTorn, 0);
    // Nearly every planned kill lands: the moments write the same way each time.
    EXPECT_GE(total.kills, wanted * 9 / 10);
}

}  // namespace
}  // namespace ff
