// The real game with its disk failing under the save at the first start, at a level's end and at an
// upgrade purchase: an I/O error or a full disk at the moment's first write or sync, an I/O error while
// the save is opened, a power loss at the moment's first sync. Whatever fails, the game plays on (in
// memory when it must), says so once on screen and once in the log, keeps every write it reported as
// stored, and the next start opens a consistent save. The table of outcomes is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "menus/SaveFailureNotice.h"
#include "tests/prefs/SaveRuns.h"

// Named so the build makes the game before this test: FF_FISTFALL_EXE.

namespace ff {
namespace {

using namespace test;

struct Fault {
    const char* name;
    char op;             // 'w'rite, 'r'ead or 's'ync
    const char* effect;  // FaultVfs effect
    bool failsSaving;    // the session goes on in memory (a read error at open is tried again and passes)
};

constexpr Fault kFaults[] = {
    {"write I/O error", 'w', "ioerr", true},         {"write full disk", 'w', "full", true},
    {"sync I/O error", 's', "ioerr", true},          {"sync full disk", 's', "full", true},
    {"read I/O error at open", 'r', "ioerr", false}, {"power loss at sync", 's', "powerloss", true},
};

int countOf(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

std::string planFor(const Fault& f, const MomentCalls& c) {
    // The moment's first call of that kind once the store is open (a read: half way through the open).
    const int nth = f.op == 'w'   ? std::max(c.writes.from, c.writesAtOpen) + 1
                    : f.op == 's' ? std::max(c.syncs.from, c.syncsAtOpen) + 1
                                  : std::max(1, c.readsAtOpen / 2);
    const char* op = f.op == 'w' ? "write" : f.op == 's' ? "sync" : "read";
    return std::string(op) + ":" + std::to_string(nth) + ":" + f.effect;
}

std::string valuesText(const Values& v, const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) {
        auto e = at(v, k);
        out += (out.empty() ? "" : " ") + k + "=" +
               (!e           ? "-"
                : e->isFloat ? std::to_string(e->f)
                             : std::to_string(e->i));
    }
    return out;
}

TEST(SaveFaultSweep, TheGamePlaysOnSaysSoOnceAndKeepsWhatItStored) {
    Scratch s("faults");
    std::printf(
        "fault | moment | plan | exit | notice on screen | save-failure log lines | "
        "this session's values | values the next start reads\n");
    std::fflush(stdout);
    for (Moment m : kMoments) {
        const MomentCalls& calls = momentCalls(m);
        const std::vector<std::string> watched =
            m == Moment::FirstStart ? std::vector<std::string>{"First", "Coin", "FirstMainMenu"}
            : m == Moment::LevelEnd ? std::vector<std::string>{"LevelComp", "Level2", "Coin"}
                                    : std::vector<std::string>{"Coin", "UpdCoin", "HpObtain", "Filler"};
        for (const Fault& f : kFaults) {
            const std::string plan = planFor(f, calls);
            SCOPED_TRACE(std::string(f.name) + " at the " + momentRun(m).name + " (" + plan + ")");
            setUp(m, s);
            const Values before = readSave(s.save());
            GameRun r =
                runMoment(m, s.dir / "data", {{"FISTFALL_SAVE_FAULT", plan}, {"FISTFALL_SAVE_TRACE", s.trace()}},
                          {"--dump-state", "--dump-scene"});
            ASSERT_EQ(r.code, 0) << r.err;
            const size_t nl = r.out.find('\n');
            const json state = json::parse(r.out.substr(0, nl)), scene = json::parse(r.out.substr(nl + 1));
            bool notice = false;
            for (const auto& o : scene["objects"]) notice |= o["name"] == "SaveNotice";
            const std::string log = s.log();
            const int failureLines = countOf(log, "keeps its progress in memory");
            const Values session = dumpedValues(state);

            const Values after = readSave(s.save());
            TraceVerdict v = checkTrace(readTrace(s.trace()), before, after);
            std::printf("%s | %s | %s | %d | %s | %d | %s | %s\n", f.name, momentRun(m).name, plan.c_str(), r.code,
                        notice ? "yes" : "no", failureLines, valuesText(session, watched).c_str(),
                        valuesText(after, watched).c_str());
            std::fflush(stdout);  // before the next fork
            EXPECT_TRUE(v.problems.empty()) << joined(v.problems);
            EXPECT_EQ(notice, f.failsSaving);
            EXPECT_EQ(failureLines, f.failsSaving ? 1 : 0) << log;
            // The session plays on with what it did: the first run, the unlocked level, the upgrade.
            EXPECT_TRUE(firstRunWhole(session) && session.count("First")) << r.out;
            if (m == Moment::LevelEnd) {
                EXPECT_EQ(session.at("LevelComp").i, 2);
            }
            if (m == Moment::Purchase) {
                EXPECT_EQ(session.at("UpdCoin").i, 75);
            }

            // The next start, without faults, opens the save as it is and says nothing about it.
            GameRun again = runMoment(Moment::FirstStart, s.dir / "data");
            EXPECT_EQ(again.code, 0) << again.err;
            const std::string later = s.log().substr(log.size());
            EXPECT_EQ(later.find("Saved state"), std::string::npos) << later;
        }
    }
}

}  // namespace
}  // namespace ff
