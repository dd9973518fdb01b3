// The level and boss panels as a player meets them in the main menu.
#include <algorithm>
#include <string>

#include "menus/LevelSelectionManager.h"
#include "platform/render.h"
#include "tests/menus/MenuFixture.h"

namespace ff::test {
namespace {

// Drives the level and boss panels of the real main menu by button name and compares pictures,
// captions, sounds, log lines and reports with the saved progress. Progress is written to the
// preferences before openMenu, and the panel is opened after that. The recorders gather everything
// since they were last cleared, so tests clear them just before the step they measure.
class LevelSelectionTest : public MenuTest {
protected:
    std::string picture(const std::string& btn) {
        Object* o = world.find(btn);
        return o && o->get<Image>() ? o->get<Image>()->sprite.name : "<none>";
    }
    bool clickable(const std::string& btn) {
        Object* o = world.find(btn);
        Button* b = o ? o->get<Button>() : nullptr;
        return b && b->isActiveAndEnabled();
    }
};

// With LevelComp 9, buttons 1 to 8 are unlocked, 9 is current and 10 to 27 are locked. The last
// case puts the current mark on the final level, with nothing locked.
TEST_F(LevelSelectionTest, ButtonsFollowTheSavedProgress) {
    struct Case {
        const char* name;
        int levelComp;
        int unlockedUpTo;  // "Level1" .. "Level<n>" at 1
        int current;
    };
    for (Case c : {Case{"fresh", 1, 1, 1}, Case{"LevelComp 9", 9, 9, 9}, Case{"all done", 27, 27, 27}}) {
        SCOPED_TRACE(c.name);
        world.clear();
        // A new store for each case, filled only after the swap, so the unlocks of the case before
        // do not carry over.
        setPrefs(makeMemoryPrefs());
        returning();
        prefs().setInt("LevelComp", c.levelComp);
        for (int n = 1; n <= c.unlockedUpTo; ++n) prefs().setInt("Level" + std::to_string(n), 1);
        openMenu();
        click("LevelsBtn");
        for (int n = 1; n <= 27; ++n) {
            const std::string b = "Level" + std::to_string(n) + "Btn";
            SCOPED_TRACE(b);
            EXPECT_EQ(text(b + "Number"), std::to_string(n));
            // The current level is tested first because it is also within the unlocked range and
            // would otherwise get the plain unlocked picture.
            const char* want = n == c.current        ? "ui/level_current"
                               : n <= c.unlockedUpTo ? "ui/level_unlocked"
                                                     : "ui/level_locked";
            EXPECT_EQ(picture(b), want);
            EXPECT_EQ(clickable(b), n <= c.unlockedUpTo);
        }
    }
}

// Opening the panel a second time must not add a second click handler. If it did, one click would
// log the level and play the start sound twice.
TEST_F(LevelSelectionTest, AClickAfterTwoOpeningsLoadsItsLevelOnce) {
    returning();
    prefs().setInt("Level3", 1);
    openMenu();
    click("LevelsBtn");
    click("LevelPanelCloseBtn");
    click("LevelsBtn");
    // Opening and closing the panels may play sounds of their own, so the recording starts afresh
    // before the click under test.
    audioRecorder().clear();
    button("Level3Btn").click();
    EXPECT_EQ(logged("3"), 1) << "one handler per button";
    // One start sound: the level's own sounds (a fountain of coins at its start) may follow it.
    const std::vector<std::string> played = clips();
    EXPECT_EQ(std::count(played.begin(), played.end(), "level_start"), 1);
    // Loaded at once outside a frame: the level's scene, or the note that it is not built yet.
    EXPECT_TRUE(world.sceneName() == "Level3" || logged("Unknown scene 'Level3'") == 1);
}

TEST_F(LevelSelectionTest, BossPanelWithOnlyTheFirstBossOpen) {
    returning();
    prefs().setInt("BossLevel1", 1);
    openMenu();
    click("BossBtn");
    EXPECT_EQ(picture("BossLevel1Btn"), "ui/boss_level_unlocked");
    for (int n = 2; n <= 4; ++n) {
        const std::string b = "BossLevel" + std::to_string(n) + "Btn";
        EXPECT_EQ(picture(b), "ui/boss_level_locked");
        // Locked bosses differ from locked ordinary levels here: the button stays active so that a
        // click can explain what is missing.
        EXPECT_TRUE(clickable(b)) << "a locked boss still answers";
        // The locked state is logged once per boss when the panel opens, before a boss button is
        // clicked.
        EXPECT_EQ(logged("BossLevelLocked " + std::to_string(n)), 1);
    }
    EXPECT_EQ(active("BossPopup"), nullptr);
    audioRecorder().clear();
    click("BossLevel2Btn");
    ASSERT_NE(active("BossPopup"), nullptr);
    EXPECT_EQ(text("BossPopupText"), "先解锁关卡 12");
    // Comparing the whole list shows that the refused click plays this one sound and nothing else.
    EXPECT_EQ(clips(), (std::vector<std::string>{"level_start"}));
    click("BossPopupOkBtn");
    EXPECT_EQ(active("BossPopup"), nullptr);

    button("BossLevel1Btn").click();
    EXPECT_TRUE(world.sceneName() == "BossLevel1" || logged("Unknown scene 'BossLevel1'") == 1);
}

TEST_F(LevelSelectionTest, FirstVisitIsReportedOnceAndOnlyByTheOrdinaryPanel) {
    openMenu();  // fresh install
    // Drops whatever opening the menu reported, so the counts below belong to the panels.
    metrics.clear();
    click("BossBtn");
    click("BossPanelCloseBtn");
    EXPECT_TRUE(metrics.reports().empty()) << "the boss panel reports nothing";
    // Two visits in the same menu, and later one in a reopened menu, must add up to a single
    // report. The saved FirstLevelSelection value records that the visit has been made.
    for (int visit = 0; visit < 2; ++visit) {
        click("LevelsBtn");
        click("LevelPanelCloseBtn");
    }
    openMenu();
    click("LevelsBtn");
    // Fatal on a wrong count, because the next lines index the first report.
    ASSERT_EQ(metrics.reports().size(), 1u);
    EXPECT_EQ(metrics.reports()[0].name, "FirstTimeEvent");
    EXPECT_EQ(metrics.reports()[0].params.count("LevelSelection"), 1u);
    EXPECT_EQ(prefs().getInt("FirstLevelSelection"), 1);
}

}  // namespace
}  // namespace ff::test
