// Runs of the real game against one save folder, for the crash and I/O-fault tests: the three moments
// that write the save (a first start, a level's end, an upgrade bought), a save prepared by a first
// start for the two that need one, and a dry run of each whose trace tells which file calls belong to it.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/SqlitePrefs.h"
#include "tests/e2e/GameRun.h"
#include "tests/prefs/SaveTraceCheck.h"

namespace ff::test {

enum class Moment { FirstStart, LevelEnd, Purchase };
inline constexpr Moment kMoments[] = {Moment::FirstStart, Moment::LevelEnd, Moment::Purchase};

struct MomentRun {
    const char* name;
    std::vector<std::string> args;  // after --headless --data-dir
    bool fromPrepared;              // starts from a save a first start made, else from an empty folder
    const char* firstKey;           // the moment starts with the first write of this key; empty: the first write
};

inline const MomentRun& momentRun(Moment m) {
    static const std::string scripts = std::string(FF_SOURCE_DIR) + "/tests/e2e/scripts/";
    static const std::map<Moment, MomentRun> runs = {
        {Moment::FirstStart, {"first start", {"--scene", "MainMenu", "--seconds", "1"}, false, ""}},
        // The door unlocks level 2 in one block, the win panel then adds the coins. The script is timed to
        // the Level1 layout kept beside it, played as the scene Level1.
        {Moment::LevelEnd,
         {"level end",
          {"--map", std::string(FF_SOURCE_DIR) + "/tests/e2e/maps/Level1.tmj", "--seconds", "100", "--input",
           scripts + "level1_win.txt"},
          true,
          "LevelComp"}},
        {Moment::Purchase,
         {"upgrade purchase",
          {"--scene", "MainMenu", "--seconds", "1.5", "--input", scripts + "menu_buy_upgrade.txt"},
          true,
          "UpdCoin"}},
    };
    return runs.at(m);
}

// A scratch folder, removed with this object.
struct Scratch {
    fs::path dir;
    explicit Scratch(const std::string& name)
        : dir(fs::temp_directory_path() / ("ff-save-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    std::string save() const { return (dir / "data" / "save.db").string(); }
    std::string trace() const { return (dir / "trace.txt").string(); }
    std::string log() const { return slurp(dir / "data" / "log.txt"); }
};

// The save as the next start reads it (values only; the store's own checks run as they do at a start).
inline Values readSave(const std::string& path) {
    if (!fs::exists(path)) return {};
    auto store = SqlitePrefs::open(path, [](std::string_view k) { return isSaveKey(k); });
    return store ? valuesOf(store->entries()) : Values{};
}

// The saved state a run printed with --dump-state.
inline Values dumpedValues(const json& state) {
    Values v;
    for (auto& [key, value] : state.items()) {
        Prefs::Entry e{key, value.is_number_float(), 0, 0};
        if (e.isFloat)
            e.f = value.get<float>();
        else
            e.i = value.get<int32_t>();
        v[key] = e;
    }
    return v;
}

inline GameRun runMoment(Moment m, const fs::path& data, const std::map<std::string, std::string>& env = {},
                         std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--data-dir", data.string()};
    for (const auto& a : momentRun(m).args) args.push_back(a);
    for (auto& a : extra) args.push_back(std::move(a));
    return runGame(args, ChildSetup{env, false});
}

// The folder a first start leaves, made once per test process.
inline const fs::path& preparedSave() {
    static Scratch prepared("prepared");
    static const bool made = [] {
        GameRun r = runMoment(Moment::FirstStart, prepared.dir / "data");
        EXPECT_EQ(r.code, 0) << r.err;
        return r.code == 0;
    }();
    (void)made;
    return prepared.dir;
}

// Puts the moment's starting save into scratch/data.
inline void setUp(Moment m, const Scratch& s) {
    std::error_code ignored;
    fs::remove_all(s.dir / "data", ignored);
    fs::remove(s.trace(), ignored);
    fs::create_directories(s.dir / "data");
    if (!momentRun(m).fromPrepared) return;
    for (const auto& e : fs::directory_iterator(preparedSave() / "data"))
        if (e.path().filename().string().starts_with("save.db"))
            fs::copy(e.path(), s.dir / "data" / e.path().filename());
}

// Which calls of each kind (write, read, sync) belong to the moment: after `from`, up to `to`, counted
// as the fault plan counts them.
struct CallRange {
    int from = 0, to = 0;
    int size() const { return to - from; }
};
struct MomentCalls {
    CallRange writes, reads, syncs;
    int writesAtOpen = 0, readsAtOpen = 0, syncsAtOpen = 0;  // once the store had opened
};

inline int countOf(const TraceLine& l, char op) { return op == 'w' ? l.writes : op == 'r' ? l.reads : l.syncs; }

inline const MomentCalls& momentCalls(Moment m) {
    static std::map<Moment, MomentCalls> known;
    if (auto it = known.find(m); it != known.end()) return it->second;
    Scratch s("dry");
    setUp(m, s);
    GameRun r = runMoment(m, s.dir / "data", {{"FISTFALL_SAVE_TRACE", s.trace()}});
    EXPECT_EQ(r.code, 0) << r.err;
    std::vector<TraceLine> t = readTrace(s.trace());
    EXPECT_FALSE(t.empty()) << "no trace from the dry run of " << momentRun(m).name;
    MomentCalls c;
    if (!t.empty()) {
        size_t start = 0;
        const std::string key = momentRun(m).firstKey;
        if (!key.empty()) {
            while (start < t.size() && !(t[start].event == "try" && t[start].entry.key == key)) ++start;
            EXPECT_LT(start, t.size()) << momentRun(m).name << " never writes " << key;
            start = start > 0 ? start - 1 : 0;
        }
        auto range = [&](char op) {
            return CallRange{key.empty() ? 0 : countOf(t[std::min(start, t.size() - 1)], op), countOf(t.back(), op)};
        };
        c = {range('w'), range('r'), range('s')};
        for (const TraceLine& l : t)
            if (l.event == "open") {
                c.writesAtOpen = l.writes;
                c.readsAtOpen = l.reads;
                c.syncsAtOpen = l.syncs;
                break;
            }
    }
    return known[m] = c;
}

}  // namespace ff::test
