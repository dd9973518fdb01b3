// The key table and the first-run initialisation that the main menu runs.
#include <gtest/gtest.h>

#include <set>

#include "platform/prefs.h"
#include "progress/SaveKeys.h"

namespace ff {
namespace {

// The number carries no zero padding, which matters because findSaveKey refuses padded forms such
// as "Level08".
TEST(SaveKeys, NumberedKeysAreThePrefixAndThePlainNumber) {
    EXPECT_EQ(levelKey(8), "Level8");
    EXPECT_EQ(bossLevelKey(2), "BossLevel2");
    EXPECT_EQ(skinKey(0), "Skin0");
}

TEST(SaveKeys, NamesAreUniqueAndOnlyFillerIsAFloat) {
    std::set<std::string_view> seen;
    for (const SaveKey& k : kSaveKeys) {
        // insert returns false in second when the name is already in the set, so a duplicate row
        // fails here and prints its name.
        EXPECT_TRUE(seen.insert(k.name).second) << k.name;
        EXPECT_EQ(k.type == SaveType::Float, k.name == keys::Filler) << k.name;
        // Audio is the one row whose absentInt is 1; a new row with a nonzero absentInt fails
        // until this line allows for it.
        EXPECT_EQ(k.absentInt, k.name == keys::Audio ? 1 : 0) << k.name;
    }
}

TEST(SaveKeys, FindAcceptsKnownKeysAndFamiliesOnly) {
    struct Case {
        const char* name;
        bool known;
        std::string_view row;  // the table row it maps to
    };
    // The numbered families are checked at their edges: levels run from 1 to 27 and boss levels
    // from 1 to 4, while skins start at 0. The number must be plain digits, so a sign, a leading
    // zero or a trailing space is refused, and 99999999999 is too large for a 32-bit int.
    const Case cases[] = {
        {"Coin", true, keys::Coin},
        {"LevelComp", true, keys::LevelComp},  // a key of its own, not "Level" + something
        {"Level1", true, keys::LevelPrefix},
        {"Level27", true, keys::LevelPrefix},
        {"BossLevel4", true, keys::BossLevelPrefix},
        {"Skin0", true, keys::SkinPrefix},
        {"Skin15", true, keys::SkinPrefix},
        {"Filler", true, keys::Filler},
        {"Audio", true, keys::Audio},
        {"Level0", false, {}},
        {"Level28", false, {}},
        {"Level08", false, {}},
        {"Level", false, {}},
        {"Level+1", false, {}},
        {"Level1 ", false, {}},
        {"BossLevel0", false, {}},
        {"BossLevel5", false, {}},
        {"Skin", false, {}},
        {"Skin-1", false, {}},
        {"Skin01", false, {}},
        {"Skin99999999999", false, {}},
        {"coin", false, {}},
        {"", false, {}},
    };
    for (const Case& c : cases) {
        auto found = findSaveKey(c.name);
        EXPECT_EQ(found.has_value(), c.known) << '"' << c.name << '"';
        // An empty result must not be dereferenced, and a name that should be unknown has no row
        // to compare with.
        if (found && c.known) {
            EXPECT_EQ(found->name, c.row) << c.name;
        }
    }
}

// Passes everything to a memory store and records each write in order.
class RecordingPrefs : public Prefs {
public:
    // The defaulted comparison lets a whole vector of writes be checked with one EXPECT_EQ, order
    // included.
    struct Write {
        std::string key;
        int32_t value;
        bool operator==(const Write&) const = default;
    };
    int32_t getInt(std::string_view key, int32_t absent = 0) override { return inner_->getInt(key, absent); }
    void setInt(std::string_view key, int32_t value) override {
        writes.push_back({std::string(key), value});
        inner_->setInt(key, value);
    }
    float getFloat(std::string_view key, float absent = 0.0f) override { return inner_->getFloat(key, absent); }
    void setFloat(std::string_view key, float value) override {
        // The suffix keeps a float write from matching an expected int write of the same key. The
        // recorded number drops the fraction, so 0.75 is logged as 0, while the inner store gets
        // the full value.
        writes.push_back({std::string(key) + " (float)", static_cast<int32_t>(value)});
        inner_->setFloat(key, value);
    }
    std::vector<Entry> entries() override { return inner_->entries(); }

    std::vector<Write> writes;

private:
    std::unique_ptr<Prefs> inner_ = makeMemoryPrefs();
};

TEST(FirstRun, WritesTheNineStartingValuesInOrderOnce) {
    RecordingPrefs store;
    runFirstRunInitialisation(store);
    const std::vector<RecordingPrefs::Write> expected = {
        {"First", 1},    {"Coin", 500},     {"LevelComp", 1},  {"Level1", 1},     {"Skin0", 1},
        {"UpdCoin", 25}, {"HpObtain", 200}, {"AtkObtain", 25}, {"SkillLevel", 1},
    };
    EXPECT_EQ(store.writes, expected);
    // The store holds nine entries, one for each recorded write and nothing besides.
    EXPECT_EQ(store.entries().size(), expected.size());

    // A second start after spending: nothing is written, the balance stays spent.
    store.setInt(keys::Coin, 10);
    // This empties only the record; the inner store still has First at 1, which is what makes the
    // second run skip.
    store.writes.clear();
    runFirstRunInitialisation(store);
    EXPECT_TRUE(store.writes.empty());
    // A repeated initialisation would have put this back to 500.
    EXPECT_EQ(store.getInt(keys::Coin), 10);
}

TEST(FirstRun, AnyNonZeroFirstSkipsIt) {
    RecordingPrefs store;
    store.setInt(keys::First, -3);  // an outside tool's value is taken as it is
    // Setting First was itself recorded, so it is dropped before the run under test.
    store.writes.clear();
    runFirstRunInitialisation(store);
    EXPECT_TRUE(store.writes.empty());
}

}  // namespace
}  // namespace ff
