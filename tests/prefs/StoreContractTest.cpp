// What every store promises, run against both the memory store and the file store.
#include <cmath>
#include <limits>

#include "engine/prefs/SqlitePrefs.h"
#include "progress/SaveKeys.h"
#include "tests/prefs/PrefsTestSupport.h"

namespace ff {
namespace {

// These cases check one set of promises against two stores: one kept in memory and one opened from
// a file. The suite parameter picks the store that make() builds, and the cases then use it
// through the shared Prefs interface, so both must give the same answers. The file store gets an
// extra close and reopen in the key test. The last test stands apart from the suite and swaps the
// global store.
enum class Kind { Memory, File };

class StoreContract : public test::PrefsFolder, public ::testing::WithParamInterface<Kind> {
protected:
    // The file store opens the same path on each call, so a second make() after a reset reads what
    // the first store wrote.
    std::unique_ptr<Prefs> make() {
        if (GetParam() == Kind::Memory) return makeMemoryPrefs();
        return SqlitePrefs::open(path);
    }
};

TEST_P(StoreContract, AbsentKeysReadTheirDefaults) {
    auto store = make();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->getInt(keys::Coin), 0);
    EXPECT_EQ(store->getInt(keys::Audio, 1), 1);
    EXPECT_EQ(store->getFloat(keys::Filler), 0.0f);
    EXPECT_EQ(store->getFloat(keys::Filler, 2.5f), 2.5f);
    EXPECT_TRUE(store->entries().empty());
    // A key written as 0 is present: the default no longer applies.
    store->setInt(keys::Audio, 0);
    EXPECT_EQ(store->getInt(keys::Audio, 1), 0);
    EXPECT_TRUE(lines.empty());
}

TEST_P(StoreContract, ValuesRoundTripWithTheirType) {
    auto store = make();
    ASSERT_TRUE(store);
    const int32_t ints[] = {0, 1, -1, 500, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min()};
    for (int32_t v : ints) {
        store->setInt(keys::Coin, v);
        EXPECT_EQ(store->getInt(keys::Coin), v);
    }
    const float floats[] = {0.0f, 0.25f, 1.0f, -1.5f, 1e-30f, 3.4e38f, std::numeric_limits<float>::infinity()};
    for (float v : floats) {
        store->setFloat(keys::Filler, v);
        EXPECT_EQ(store->getFloat(keys::Filler), v);
    }
    // NaN never equals itself, so it cannot join the loop above. Its key is the fourth entry
    // counted below.
    store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(std::isnan(store->getFloat("nan")));

    // The last write decides the type; entries() reports it.
    store->setFloat("SwapsType", 2.0f);
    store->setInt("SwapsType", 7);
    auto all = store->entries();
    // Coin, Filler, SwapsType and nan make four, since rewriting a key adds no entry. Capitals
    // sort before the lower-case "nan", which fixes indexes 0 to 2.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].key, "Coin");
    EXPECT_FALSE(all[0].isFloat);
    EXPECT_EQ(all[0].i, std::numeric_limits<int32_t>::min());
    EXPECT_EQ(all[1].key, "Filler");
    EXPECT_TRUE(all[1].isFloat);
    EXPECT_EQ(all[1].f, std::numeric_limits<float>::infinity());
    EXPECT_EQ(all[2].key, "SwapsType");
    EXPECT_FALSE(all[2].isFloat);
    EXPECT_EQ(all[2].i, 7);
}

TEST_P(StoreContract, ReadingTheOtherTypeConverts) {
    auto store = make();
    ASSERT_TRUE(store);
    store->setInt("i", 3);
    store->setFloat("f", -2.75f);
    store->setFloat("huge", 1e20f);
    EXPECT_EQ(store->getFloat("i"), 3.0f);
    // Conversion cuts toward zero: -2.75 gives -2, where rounding down would give -3.
    EXPECT_EQ(store->getInt("f"), -2);
    // 1e20 is far above the int32_t range, so the read must clamp; a plain cast would be
    // undefined.
    EXPECT_EQ(store->getInt("huge"), std::numeric_limits<int32_t>::max());
}

TEST_P(StoreContract, KeysAreStoredLiterally) {
    auto store = make();
    ASSERT_TRUE(store);
    const std::string odd[] = {
        "it's",  "\"quoted\"", "x'); DROP TABLE prefs; --", "'; DELETE FROM meta; SELECT '", "a%b_c*", "",
        "关卡 ", "coin"};
    // Each key gets its position plus one, so the third holds 3 and "coin" holds 8. Two keys that
    // merged would show a wrong number in the second loop.
    int v = 1;
    for (const auto& k : odd) store->setInt(k, v++);
    store->setInt(keys::Coin, 99);
    v = 1;
    for (const auto& k : odd) EXPECT_EQ(store->getInt(k), v++) << k;
    // Case-sensitive: "coin" and "Coin" are two keys.
    EXPECT_EQ(store->getInt(keys::Coin), 99);
    EXPECT_EQ(store->entries().size(), std::size(odd) + 1);
    if (GetParam() == Kind::File) {
        // The tables survived the hostile keys: the file still opens as a healthy store.
        store.reset();
        store = make();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->getInt("x'); DROP TABLE prefs; --"), 3);
        // The message is evaluated only on failure, so front() is not called on an empty list.
        EXPECT_TRUE(lines.empty()) << lines.front();
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, ::testing::Values(Kind::Memory, Kind::File),
                         [](const auto& info) { return info.param == Kind::Memory ? "Memory" : "File"; });

TEST(GlobalStore, DefaultsToMemoryAndCanBeReplaced) {
    prefs().setInt("probe", 5);
    EXPECT_EQ(prefs().getInt("probe"), 5);
    auto fresh = makeMemoryPrefs();
    // fresh is empty after the move, so the address is kept for the comparison.
    Prefs* raw = fresh.get();
    setPrefs(std::move(fresh));
    EXPECT_EQ(&prefs(), raw);
    EXPECT_EQ(prefs().getInt("probe"), 0);
    setPrefs(nullptr);  // back to an empty memory store, never a null one
    EXPECT_EQ(prefs().getInt("probe"), 0);
}

}  // namespace
}  // namespace ff
