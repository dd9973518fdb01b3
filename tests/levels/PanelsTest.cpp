// The end panels and the revive offer: what each panel reports and shows, the next-level caption, and
// the countdown that declines the revive exactly once.
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "ads/BigBanner.h"
#include "level/Revive.h"
#include "level/RevivePanelScript.h"
#include "level/WinOrLoseScript.h"
#include "platform/analytics_game.h"
#include "platform/testing/GameAnalyticsRecorder.h"
#include "platform/animation.h"

using namespace ff;
using namespace ff::test;

namespace {

// Runs the end-of-level panels in a small fixture level and reads back their captions, saved
// coins, animation state and analytics. A test loads a level, brings about a win, a loss or a
// death, lets game time pass and then checks the panel that opened. The recorder installed in
// SetUp receives the progression events that wins() counts, so it must be cleared between rounds
// that share a fixture.
class PanelsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        setGameAnalytics(&game);
    }
    // The global pointer must be dropped because the recorder is destroyed with the fixture. It
    // goes last, so reports made during the level's tear-down still have a receiver.
    void TearDown() override {
        LevelFixture::TearDown();
        setGameAnalytics(nullptr);
    }
    int wins() const {
        int n = 0;
        for (auto& p : game.progressions) n += p.status == Progression::Complete && p.first == "LevelWin";
        return n;
    }
    GameAnalyticsRecorder game;
};

// Finishing Level4 with LevelComp 4 unlocks the next level, so the caption says 5. Replaying
// Level2 with LevelComp 6 unlocks nothing and the caption stays at 6, not 3.
TEST_F(PanelsTest, TheNextLevelCaptionIsTheHighestUnlockedLevel) {
    struct Case {
        const char* scene;
        int levelComp;
        const char* caption;
    };
    for (Case c : {Case{"Level4", 4, "关卡 5"}, Case{"Level2", 6, "关卡 6"}}) {  // a first finish, a replay
        SCOPED_TRACE(c.scene);
        prefs().setInt(keys::LevelComp, c.levelComp);
        load(FixtureMap{}, c.scene);
        killAll();
        walkIntoDoor();
        seconds(1.3f);
        ASSERT_TRUE(active(door().winPanel));
        EXPECT_EQ(door().winPanel->get<WinOrLoseScript>()->nextBtnText->text, c.caption);
        EXPECT_EQ(wins(), 1);
        // Both the world and the recorder are emptied, or the second round would count two wins.
        w.clear();
        game.clear();
    }
}

TEST_F(PanelsTest, TheLosePanelPlaysTheFallAndReportsNoWinButCreditsTheCoins) {
    load(FixtureMap{}, "Level1");
    WinOrLoseScript::CoinsCollector = 2;
    const int before = prefs().getInt(keys::Coin);
    // Activating the panel credits the coins at once: the balance is checked before a frame runs,
    // and 2 collected coins add 20. The animation state is read one frame later.
    door().losePanel->setActive(true);
    auto* panel = door().losePanel->get<WinOrLoseScript>();
    EXPECT_EQ(wins(), 0);
    EXPECT_EQ(prefs().getInt(keys::Coin), before + 20);
    w.step(kFrame);
    EXPECT_EQ(panel->playerAnima->currentState(), "Dead");
}

TEST_F(PanelsTest, TheCountdownRunsOutOnceAndThenTheLosePanelOpens) {
    load(FixtureMap{}, "Level1");
    PlayerHealth& health = *player().get<PlayerHealth>();
    health.takeDamage(100000);
    Object& offer = *health.RevivePanel;
    ASSERT_TRUE(offer.activeInHierarchy());
    Revive& countdown = *offer.getInChildren<Revive>();
    Text& shown = *countdown.counterText;
    // The banner may not exist yet at this point, in which case the count starts from 0.
    const int hidesBefore = BigBanner::instance ? BigBanner::instance->hideRequests : 0;
    // The extra 0.05 s puts the check just past a tick. The count stands at 3 after two seconds
    // and reaches 0 after five.
    seconds(2.05f);
    EXPECT_EQ(shown.text, "3");
    seconds(3.0f);
    EXPECT_FALSE(offer.activeInHierarchy());  // declined when 1 went to 0
    EXPECT_EQ(shown.text, "0");
    EXPECT_TRUE(health.ischeckRevive);
    // A long wait after the decline, so that a countdown still running would show up as further
    // hide requests.
    seconds(10);
    // Cross and the countdown's end each hide the banner once; nothing ran the decline again.
    ASSERT_TRUE(BigBanner::instance);
    EXPECT_EQ(BigBanner::instance->hideRequests - hidesBefore, 2);
    EXPECT_TRUE(active(door().losePanel));
}

}  // namespace
