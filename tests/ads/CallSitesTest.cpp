// The connectivity check and the places that ask for ads: the level-end interstitial and the rewarded
// offers with their rewards.
#include "content/Build.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "tests/ads/AdsFixture.h"

namespace ff::test {

class CallSitesTest : public AdsFixture {
protected:
    struct Answers {
        std::vector<bool> got;
        InternetConnectivity::Answer callback() {
            // The ping object is ignored and only the verdict kept. The callback points at this
            // struct, which must live until the check has answered.
            return [this](bool usable, const std::shared_ptr<Ping>&) { got.push_back(usable); };
        }
    };
    RewardedVideoAdCaller& addOffer(const char* name = "Offer") {
        auto& offer = world->createObject(name).add<RewardedVideoAdCaller>();
        world->flush();
        return offer;
    }
};

TEST_F(CallSitesTest, ACheckThatNeverHearsBackCountsFrameTimeIn50MillisecondWaits) {
    // With the network offline no reply can arrive, so only the time-out can end the check.
    ads->settings().offline = true;
    InternetConnectivity& c = addChecker();
    frame();
    Answers a;
    double started = world->time();
    c.CheckInternetConnection(a.callback());
    ASSERT_TRUE(runUntil([&] { return !a.got.empty(); }));
    EXPECT_EQ(a.got, std::vector<bool>{false});
    // 1.0 s of counted frame time, one 1/60 s frame per 0.05 s wait: sixty waits, about 3 s.
    EXPECT_NEAR(world->time() - started, 60 * 0.05, 0.1);
    // The time-out leaves the counter and the busy flag reset for the next check, and it is logged
    // as a ping of -1.
    EXPECT_EQ(c.tempTime, 0);
    EXPECT_FALSE(c.busy);
    EXPECT_EQ(logged("Ping is : -1"), 1);
}

TEST_F(CallSitesTest, APingCountsOnlyWhenFasterThanPingValue) {
    // 200 and 199 stand on either side of the limit: a ping equal to pingValue is already too
    // slow.
    for (auto [ms, usable] : {std::pair{200, false}, {199, true}, {30, true}, {250, false}}) {
        SetUp();
        ads->settings().pingMs = ms;
        InternetConnectivity& c = addChecker(200);
        frame();
        Answers a;
        c.CheckInternetConnection(a.callback());
        ASSERT_TRUE(runUntil([&] { return !a.got.empty(); })) << ms;
        EXPECT_EQ(a.got, std::vector<bool>{usable}) << ms;
        // The measured time is logged whether or not the ping was fast enough.
        EXPECT_EQ(logged("Ping is : " + std::to_string(ms)), 1) << ms;
        TearDown();
    }
}

TEST_F(CallSitesTest, TwoTapsDuringOneCheckMakeOnePingAndOneAd) {
    startBothNetworks();
    RewardedVideoAdCaller& offer = addOffer();
    offer.WatchRewardedVideo();
    // The second tap arrives while the first one's ping is still out. Both taps reach the log
    // line, but the second adds neither a ping nor an ad.
    offer.WatchRewardedVideo();
    run(0.5);
    EXPECT_EQ(ads->network().pingsSent(), 1);
    EXPECT_EQ(adsReports(), std::vector<std::string>{"Max_rew"});
    EXPECT_EQ(logged("is it workin"), 2);
}

TEST_F(CallSitesTest, OnALowMemoryDeviceTheButtonSkipsThePingAndAsksThePrimaryNetwork) {
    // Saved before the managers start, so that they start with it already in place.
    prefs().setInt("AdsStop", 1);
    startBothNetworks();
    world->createObject("WatchVideo").add<WatchVideo>();
    frame();
    RewardedVideoAdCaller& offer = addOffer();
    offer.WatchRewardedVideo();
    EXPECT_EQ(ads->network().pingsSent(), 0);
    // No frame has run since the tap: without a ping to wait for, the ad is on screen before the
    // call returns.
    ASSERT_TRUE(ads->screen().showing());
    EXPECT_EQ(ads->screen().current()->network, "Primary");
    // The primary network is told which object asked, here the offer's own.
    EXPECT_EQ(AdmobIntilization::_instance->callBackObject.get(), &offer.object());
    // This path reports under the event "ADS", which is separate from the "Ads" event that
    // adsReports reads by default.
    EXPECT_EQ(adsReports("ADS"), std::vector<std::string>{"Rewarded"});
}

TEST_F(CallSitesTest, WatchedAndClosedVideosGrantTheRewardOnlyWhenWatched) {
    for (AdWatch watch : {AdWatch::ToEnd, AdWatch::CloseEarly}) {
        SetUp();
        startBothNetworks();
        RewardedVideoAdCaller& offer = addOffer();
        offer.isDouble = true;
        // The credit is static and SetUp zeroes it, so it has to be set again in each round.
        RewardedVideoAdCaller::coinsGet = 30;
        prefs().setInt("Coin", 100);
        ads->settings().nextWatches = {watch};
        offer.WatchRewardedVideo();
        run(10);
        // Doubling pays twice the credit: 100 + 2 * 30 = 160. A video closed early leaves the 100
        // as it was.
        EXPECT_EQ(prefs().getInt("Coin"), watch == AdWatch::ToEnd ? 160 : 100);
        EXPECT_EQ(logged("video ad successfully seen"), watch == AdWatch::ToEnd ? 1 : 0);
        EXPECT_EQ(logged("video ad successfully not seen"), watch == AdWatch::ToEnd ? 0 : 1);
        TearDown();
    }
}

TEST_F(CallSitesTest, ThePrimaryFallbackGrantsTheRewardOnce) {
    startBothNetworks();
    RewardedVideoAdCaller& offer = addOffer();
    offer.isDouble = true;
    RewardedVideoAdCaller::coinsGet = 30;
    // The mediated ad is used up: the next request falls back to the primary network's.
    ads->settings().fill = AdFill::NoFill;
    // Shown directly on the network and not through the manager, so this ad adds no "Max_rew"
    // report to the list checked at the end. NoFill is already set, so no new ad can take its
    // place.
    ads->mediation().show(MediationFormat::Rewarded, AdsManager::RewardedAdUnitId);
    ads->screen().close();
    frame();
    offer.WatchRewardedVideo();
    run(10);
    // The request is first answered false and then granted by the primary ad. One grant of 2 * 30
    // gives 60; paying on both answers would give 120.
    EXPECT_EQ(prefs().getInt("Coin"), 60);
    EXPECT_EQ(adsReports(), std::vector<std::string>{"Admob_rew"});
}

TEST_F(CallSitesTest, DoubleCoinsShowsPlusTwiceTheCreditAndAddsIt) {
    RewardedVideoAdCaller& offer = addOffer();
    offer.isDouble = true;
    Object& label = world->createObject("CoinText");
    Object& balance = world->createObject("Balance");
    Object& button = world->createObject("DoubleBtn");
    offer.cointext = Ref<Text>(label.add<Text>());
    offer.mainCointext = Ref<Text>(balance.add<Text>());
    offer.btn = Ref<Object>(button);
    prefs().setInt("Coin", 500);
    RewardedVideoAdCaller::coinsGet = 30;
    // Called directly, which leaves out the ping and the ad and tests the reward alone: the label
    // shows the credit, the balance shows 500 + 60.
    offer.VideoWatches();
    EXPECT_EQ(offer.cointext->text, "+60");
    EXPECT_EQ(prefs().getInt("Coin"), 560);
    EXPECT_EQ(offer.mainCointext->text, "560");
    EXPECT_FALSE(button.activeSelf());
}

TEST_F(CallSitesTest, AHeartAtFullHealthChangesNothingButStillPlaysAndCloses) {
    // Full health is 200 here, so the first round has nothing to heal and the second rises from 80
    // to 200.
    prefs().setInt("HpObtain", 200);
    Object& playerObject = world->createObject("Player");
    auto& health = playerObject.add<PlayerHealth>();
    auto& heal = world->createObject("Heal").add<ParticleSystem>();
    health.healPart = Ref<ParticleSystem>(heal);
    world->flush();
    for (float before : {200.0f, 80.0f}) {
        // A new offer each round, because granting the heart clears its flag and switches its
        // object off.
        RewardedVideoAdCaller& offer = addOffer();
        offer._playerHealth = Ref<PlayerHealth>(health);
        offer.isHeart = true;
        health.currentHealth = before;
        offer.VideoWatches();
        EXPECT_EQ(health.currentHealth, 200) << before;
        EXPECT_FALSE(offer.isHeart);
        EXPECT_FALSE(offer.object().activeSelf());
        EXPECT_TRUE(heal.isPlaying()) << before;
        // Stopped so that the next round's check proves the effect was started again and is not
        // still playing from this one.
        heal.stop();
    }
}

// The world here holds no level manager, so no new player can be expected; the test fixes only
// that the dead one goes.
TEST_F(CallSitesTest, ARevivewithNoLevelManagerStillRemovesTheDeadPlayer) {
    Object& dead = world->createObject("Player");
    auto& player = dead.add<Player>();
    world->flush();
    RewardedVideoAdCaller& offer = addOffer();
    offer.isRevive = true;
    offer._player = Ref<Player>(player);
    Ref<Object> deadRef(dead);
    offer.VideoWatches();
    // One frame lets the removal take effect; the reference then tests false.
    frame();
    EXPECT_FALSE(deadRef);
}

TEST_F(CallSitesTest, TheLevelEndInterstitialShowsWhenLoadedAndOtherwiseStartsALoad) {
    for (bool loaded : {true, false}) {
        SetUp();
        // Set before the networks start, because the startup load is the one that has to fail.
        // Only that load is affected, so a later one follows the general setting.
        if (!loaded) ads->settings().nextLoads[static_cast<int>(AdKind::Interstitial)] = {AdFill::NoFill};
        startBothNetworks();
        auto& caller = world->createObject("AdCaller").add<AdCaller>();
        world->flush();
        // Keeps the current ad handle, so that a replaced one shows that a new load was started.
        PrimaryAd before = AdmobIntilization::interstitial;
        caller.checkInter();
        run(0.5);
        // A load started by this call only prepares a later ad: half a second on, the screen is
        // still empty in the unloaded case.
        EXPECT_EQ(ads->screen().showing(), loaded);
        EXPECT_EQ(logged("AdmobAd"), loaded ? 1 : 0);
        EXPECT_EQ(adsReports("ADS"), loaded ? std::vector<std::string>{"Intersitial"} : std::vector<std::string>{});
        if (!loaded) {
            EXPECT_NE(AdmobIntilization::interstitial, before) << "a new request";
        }
        TearDown();
    }
}

}  // namespace ff::test
