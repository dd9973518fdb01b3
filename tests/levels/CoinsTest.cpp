// Coins: a burst's timing, collection once per coin with the flight to the view's edge, the in-level
// counter, and landing only on the "IsGrounded" layer.
#include <gtest/gtest.h>

#include <vector>

#include "LevelFixture.h"
#include "content/Build.h"
#include "level/WinOrLoseScript.h"
#include "platform/physics2d.h"
#include "player/Player.h"
#include "progress/CoinsCollector.h"
#include "progress/CoinsEmitterSystem.h"

using namespace ff;
using namespace ff::test;

namespace {

// Plays coins through a loaded level by stepping the world's clock, then reads the outcome from
// objects, texts and saved values. The setup loads Level1 and runs two frames, so the player and
// the marker exist before a test begins. Two static counters hold the collected coins and outlive
// a world, so the setup writes both before loading. Coins in the scene are counted by their tag.
class CoinsTest : public LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        WinOrLoseScript::CoinsCollector = 0;
        CoinsCollector::coinCollect = 99;  // the player's collector starts it from 0
        load(FixtureMap{}, "Level1");
        w.step(kFrame);
        ASSERT_EQ(CoinsCollector::coinCollect, 0);
    }
    int coinsInScene() { return static_cast<int>(w.findAllWithTag("Coins").size()); }
    Object& dropCoinOnPlayer(float height = 3) {
        Vec3 p = player().transform().position();
        return *w.instantiate("Coin", {p.x, p.y + height, 0});
    }
    Object& marker() { return *w.find("CoinsTarget"); }
};

TEST_F(CoinsTest, ABurstOfFiveIsThrownAtSevenHundredthsApartAndThenStops) {
    Object& holder = w.createObject("Holder");
    holder.transform().setPosition({20, 6, 0});
    Object& e = w.createObject("Emitter", &holder.transform());
    // Switched off before the component is added, so maxCoins is already 5 when activation starts
    // the burst.
    e.setActive(false);
    auto& emitter = e.add<CoinsEmitterSystem>();
    emitter.maxCoins = 5;
    std::vector<double> thrown;
    e.setActive(true);
    const double t0 = w.time();
    thrown.push_back(0);  // the first coin comes as the emitter is switched on
    EXPECT_EQ(coinsInScene(), 1);
    // The fifth coin is due at 4 x 0.07 = 0.28 s; running on to 0.5 s leaves time for a sixth to
    // show itself.
    for (int ms = 0; ms < 500; ++ms) {
        int before = coinsInScene();
        w.step(0.001f);
        if (coinsInScene() > before) thrown.push_back(w.time() - t0);
    }
    ASSERT_EQ(thrown.size(), 5u);
    // New coins are looked for once per 1 ms step, so the tolerance is a step and a half.
    for (size_t i = 0; i < thrown.size(); ++i) EXPECT_NEAR(thrown[i], 0.07 * static_cast<double>(i), 0.0015) << i;
    // Each goes straight up from the emitter, which sits 2.66 above its parent's first child.
    EXPECT_EQ(e.transform().localPosition(), (Vec3{0, 2.66f, 0}));
    // Asking again after the burst is spent adds nothing, even over 0.1 s, which is longer than
    // one 0.07 s gap.
    emitter.GenrateCoins();
    w.step(0.1f);
    EXPECT_EQ(coinsInScene(), 5);
}

TEST_F(CoinsTest, SevenCoinsShowSeventyAndTheEndPanelCreditsAndOffersThem) {
    for (int i = 0; i < 7; ++i) dropCoinOnPlayer(2.5f + 0.4f * static_cast<float>(i));
    seconds(1.5f);
    EXPECT_EQ(coinsInScene(), 0);  // each gone 0.33 s after its touch
    EXPECT_EQ(CoinsCollector::coinCollect, 7);
    EXPECT_EQ(WinOrLoseScript::CoinsCollector, 7);
    EXPECT_EQ(w.find("CoinText")->get<Text>()->text, "70");

    // Read before the panel is switched on, because activation itself adds the 70 to the save.
    const int before = prefs().getInt(keys::Coin);
    door().winPanel->setActive(true);
    auto* panel = door().winPanel->get<WinOrLoseScript>();
    EXPECT_EQ(prefs().getInt(keys::Coin), before + 70);
    EXPECT_EQ(panel->rewardedText->text, "+140");
    seconds(0.35f);
    EXPECT_EQ(panel->coinText->text, "+70");
    EXPECT_EQ(panel->mainCoinBarText->text, std::to_string(before + 70));
    EXPECT_EQ(WinOrLoseScript::CoinsCollector, 0);
}

TEST_F(CoinsTest, ACoinTouchedAgainAfterItsFirstTouchCountsOnce) {
    Ref<Object> coin(dropCoinOnPlayer(1.5f));
    while (CoinsCollector::coinCollect == 0 && w.time() < 2) w.step(kFrame);
    ASSERT_EQ(CoinsCollector::coinCollect, 1);
    EXPECT_FALSE(coin->get<CircleCollider2D>()->enabled());
    // Each round runs two frames, so 15 rounds last 0.5 s, longer than the coin's 0.33 s after its
    // touch. The Ref turns false once the coin is destroyed, which ends the loop early.
    for (int i = 0; i < 15 && coin; ++i) moveTo(player(), coin->transform().position().xy() - Vec2{0, 1});
    EXPECT_EQ(CoinsCollector::coinCollect, 1);
}

TEST_F(CoinsTest, ACollectedCoinFliesToTheTopCornerOnTheSideThePlayerFaces) {
    // At 179.9 the marker must still be on the right, at +14.17; exactly 180 puts it at -14.17.
    for (float yaw : {0.0f, 90.0f, 179.9f, 180.0f}) {
        SCOPED_TRACE(yaw);
        player().transform().setLocalEulerAngles({0, yaw, 0});
        // The counter runs on through the rounds, so a touch shows as a change from this value.
        const int before = CoinsCollector::coinCollect;
        Ref<Object> coin(dropCoinOnPlayer(1.5f));
        while (CoinsCollector::coinCollect == before && w.time() < 30) w.step(kFrame);
        EXPECT_EQ(marker().transform().localPosition(), (Vec3{yaw == 180.0f ? -14.17f : 14.17f, 8.03f, 0}));
        const Vec3 target = marker().transform().position();
        seconds(0.3f);
        // The flight ends where the marker was at the touch; the following camera may have moved it a
        // little since.
        if (coin) {
            EXPECT_NEAR(coin->transform().position().x, target.x, 0.3);
            EXPECT_NEAR(coin->transform().position().y, target.y, 0.3);
        }
        seconds(0.1f);
        EXPECT_FALSE(coin);
    }
}

TEST_F(CoinsTest, ACoinStopsOnGroundOfTheGroundedLayerAndSlidesOnOtherGround) {
    struct Case {
        const char* layer;
        bool stops;
    };
    // The shelves stand at x = 60 and 100, clear of the 40-tile map and of each other. At speed 4
    // a coin covers at most 2.4 units in 0.6 s, too little to leave a shelf 20 wide.
    float x = 60;
    for (Case c : {Case{"IsGrounded", true}, Case{"Default", false}}) {
        SCOPED_TRACE(c.layer);
        build::solid(w, "Shelf", {x, 20}, {20, 1}, "", layers::define(c.layer));
        Object& coin = *w.instantiate("Coin", {x - 8, 21, 0});
        coin.get<Rigidbody2D>()->setVelocity({4, 0});
        seconds(0.6f);
        EXPECT_NEAR(coin.transform().position().y, 20.8f, 0.05);  // resting on the shelf
        const float vx = coin.get<Rigidbody2D>()->velocity().x;
        if (c.stops) {
            EXPECT_EQ(vx, 0);
        } else {
            EXPECT_GT(vx, 1);
        }
        x += 40;
    }
}

}  // namespace
