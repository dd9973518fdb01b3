// Pickups, chests and dropped hearts played through the executable: Level1's pickups each taken once
// (the paid ones through a watched video), the fight scene's chest coins on the in-level counter, and
// the heart dropped when the fighter's health first falls to 40.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "GameRun.h"

namespace fs = std::filesystem;
using nlohmann::json;
using namespace ff::test;

namespace {

const fs::path kPickupScripts = fs::path(__FILE__).parent_path() / "scripts";

// The in-level coin counter.
int coins(const RunDump& d) {
    const json* counter = d.named("CoinText");
    return counter ? std::stoi(counter->value("text", std::string("-1"))) : -1;
}

class PickupRunTest : public ExecutableTest {};

TEST_F(PickupRunTest, EachOfLevel1sPickupsIsTakenOnceFreeAtOnceAndPaidAfterTheVideo) {
    struct Step {
        const char* seconds;
        const char* gone;    // the pickup taken by then
        const char* weapon;  // the weapon the fighter holds, or nullptr
        bool fullHealth;
    };
    const Step steps[] = {
        {"4", "GunPickup", "GunWeapon", true},               // paid: the video watched, the gun given
        {"7", "BowPickup", "ArcherWeapon", false},           // paid; the first grunt's blows land
        {"12.9", "HeartPickup", "ArcherWeapon", true},       // free: health back to full at once
        {"15.2", "CharacterPickup", "ArcherWeapon", false},  // paid: the character worn after the video
        {"18.5", "SwordPickup", "SwordWeapon", false},       // free: the sword at once
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.seconds);
        RunDump o = playDumped("Level1", kPickupScripts / "level1_pickups.txt", s.seconds, {"--ads", "fill"});
        EXPECT_FALSE(o.has(s.gone));
        EXPECT_TRUE(o.has(s.weapon));
        EXPECT_FALSE(o.has("ForSwordPop")) << "every offer closed by its reward";
        EXPECT_EQ(o.health() == 1.0f, s.fullHealth) << o.health();
    }
    // Without a video the paid gun is not given and its offer holds the fighter where it stands.
    RunDump none = playDumped("Level1", kPickupScripts / "level1_pickups.txt", "7", {"--ads", "nofill"});
    EXPECT_FALSE(none.has("GunWeapon"));
    EXPECT_TRUE(none.has("ForSwordPop"));
    EXPECT_TRUE(none.has("BowPickup"));
}

// The chest opens at 9.7 s and throws its five coins over the fighter standing by it.
TEST_F(PickupRunTest, TheChestsCoinsCountOnTheInLevelCounter) {
    RunDump before = playDumped("FightTest", kPickupScripts / "guns_bow_chest.txt", "9.6");
    RunDump after = playDumped("FightTest", kPickupScripts / "guns_bow_chest.txt", "12");
    const int was = coins(before);
    const int now = coins(after);
    EXPECT_EQ(now - was, 5 * 10);
    EXPECT_EQ(after.state["Coin"], before.state["Coin"]) << "the saved coins wait for an end panel";
}

// In the revive run the last grunt's blows take 10 health each; the heart drops the moment the fighter
// is at 40 of 200, at a drop point, free as the first of the install.
TEST_F(PickupRunTest, TheHeartDropsWhenHealthFirstFallsTo40) {
    RunDump at50 = playDumped("Level1", kPickupScripts / "level1_revive.txt", "86");
    EXPECT_FLOAT_EQ(at50.health(), 0.25f);
    EXPECT_EQ(at50.tagged("HeartPick").size(), 0u);
    EXPECT_FALSE(at50.state.contains("FirstHealth"));

    RunDump at40 = playDumped("Level1", kPickupScripts / "level1_revive.txt", "87");
    EXPECT_FLOAT_EQ(at40.health(), 0.2f);
    EXPECT_EQ(at40.tagged("HeartPick").size(), 1u);
    EXPECT_EQ(at40.state["FirstHealth"], 1);
}

}  // namespace
