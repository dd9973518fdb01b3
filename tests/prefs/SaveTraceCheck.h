// Reading a save trace (engine/prefs/SaveTrace.h) and holding a reopened save against it: every write the
// trace shows as stored must be there, a write or block cut off by a kill is there whole or not at all,
// nothing changed that was never tried, and the first-run and level-end blocks are all or nothing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff::test {

struct TraceLine {
    int writes = 0, reads = 0, syncs = 0;  // the save's file calls so far
    std::string event;                     // "try", "saved", "begin", "commit", "lost", "open"
    Prefs::Entry entry;                    // for "try"
};

inline std::vector<TraceLine> readTrace(const std::string& path) {
    std::vector<TraceLine> out;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
        TraceLine l;
        char event[16] = {}, type[8] = {}, key[64] = {}, value[32] = {};
        if (std::sscanf(text.c_str(), "#%d/%d/%d %15s %7s %63s %31s", &l.writes, &l.reads, &l.syncs, event, type, key,
                        value) < 4)
            continue;
        l.event = event;
        if (l.event == "try") {
            l.entry.key = key;
            l.entry.isFloat = std::string(type) == "float";
            if (l.entry.isFloat)
                l.entry.f = std::strtof(value, nullptr);
            else
                l.entry.i = static_cast<int32_t>(std::strtol(value, nullptr, 10));
        }
        out.push_back(std::move(l));
    }
    return out;
}

using Values = std::map<std::string, Prefs::Entry>;

inline Values valuesOf(const std::vector<Prefs::Entry>& entries) {
    Values v;
    for (const auto& e : entries) v[e.key] = e;
    return v;
}

inline bool same(const std::optional<Prefs::Entry>& a, const std::optional<Prefs::Entry>& b) {
    if (!a || !b) return !a && !b;
    return a->isFloat == b->isFloat && (a->isFloat ? a->f == b->f : a->i == b->i);
}

inline std::optional<Prefs::Entry> at(const Values& v, const std::string& key) {
    auto it = v.find(key);
    if (it == v.end()) return std::nullopt;
    return it->second;
}

struct TraceVerdict {
    int writesReturned = 0;  // stored, by the trace
    int writesLost = 0;      // of those, not found as stored
    int blocksTorn = 0;      // a block found half stored, or a first-run or level-end block incomplete
    std::vector<std::string> problems;
};

// The first-run writes are there all together or not at all.
inline bool firstRunWhole(const Values& v) {
    const std::string rest[] = {std::string(keys::Coin),
                                std::string(keys::LevelComp),
                                levelKey(1),
                                skinKey(0),
                                std::string(keys::UpdCoin),
                                std::string(keys::HpObtain),
                                std::string(keys::AtkObtain),
                                std::string(keys::SkillLevel)};
    const bool first = v.count(std::string(keys::First)) > 0;
    for (const auto& k : rest)
        if ((v.count(k) > 0) != first) return false;
    return true;
}

// Every level up to "LevelComp" is unlocked, none past it, and a boss level only beside its level.
inline bool levelsWhole(const Values& v) {
    auto comp = at(v, std::string(keys::LevelComp));
    if (!comp) {
        for (int k = keys::kFirstLevel; k <= keys::kLastLevel; ++k)
            if (v.count(levelKey(k))) return false;
        return true;
    }
    for (int k = keys::kFirstLevel; k <= keys::kLastLevel; ++k) {
        auto l = at(v, levelKey(k));
        if ((k <= comp->i) != (l && l->i == 1)) return false;
    }
    constexpr int beside[] = {8, 12, 20, 24};
    for (int b = keys::kFirstBossLevel; b <= keys::kLastBossLevel; ++b)
        if (v.count(bossLevelKey(b)) && !v.count(levelKey(beside[b - 1]))) return false;
    return true;
}

// `before`: the save as the run found it; `after`: as the next start reads it.
inline TraceVerdict checkTrace(const std::vector<TraceLine>& trace, const Values& before, const Values& after) {
    TraceVerdict r;
    Values promised;
    std::vector<Prefs::Entry> pending;  // the write or block not yet answered
    bool inBlock = false;
    for (const TraceLine& l : trace) {
        if (l.event == "try") {
            if (!inBlock) pending.clear();
            pending.push_back(l.entry);
        } else if (l.event == "saved" || l.event == "commit") {
            for (const auto& e : pending) promised[e.key] = e;
            r.writesReturned += static_cast<int>(pending.size());
            pending.clear();
            inBlock = false;
        } else if (l.event == "begin") {
            pending.clear();
            inBlock = true;
        } else if (l.event == "lost") {
            pending.clear();
            inBlock = false;
        }
    }
    Values cut;  // the last value each unanswered write tried
    for (const auto& e : pending) cut[e.key] = e;
    auto old = [&](const std::string& key) { return promised.count(key) ? at(promised, key) : at(before, key); };

    for (const auto& [key, e] : promised) {
        auto now = at(after, key);
        if (same(now, e) || (cut.count(key) && same(now, cut[key]))) continue;
        ++r.writesLost;
        r.problems.push_back("stored write of " + key + " is missing or changed");
    }
    int newOnes = 0, oldOnes = 0;
    for (const auto& [key, e] : cut) {
        if (same(old(key), e)) continue;
        if (same(at(after, key), e))
            ++newOnes;
        else if (same(at(after, key), old(key)))
            ++oldOnes;
        else
            r.problems.push_back("cut-off write of " + key + " left a third value");
    }
    if (newOnes > 0 && oldOnes > 0) {
        ++r.blocksTorn;
        r.problems.push_back("a block cut off by the kill is half stored");
    }
    // Nothing changes that no write tried.
    Values all = before;
    for (const auto& [key, e] : after) all[key] = e;
    for (const auto& [key, e] : all)
        if (!promised.count(key) && !cut.count(key) && !same(at(after, key), at(before, key)))
            r.problems.push_back(key + " changed without a write");
    if (!firstRunWhole(after)) {
        ++r.blocksTorn;
        r.problems.push_back("the first-run block is incomplete");
    }
    if (!levelsWhole(after)) {
        ++r.blocksTorn;
        r.problems.push_back("the unlocked levels do not match LevelComp");
    }
    return r;
}

inline std::string joined(const std::vector<std::string>& lines) {
    std::ostringstream out;
    for (const auto& l : lines) out << l << "\n";
    return out.str();
}

}  // namespace ff::test
