// The primary network's behaviours on the simulated network: the low-memory rule, the big banner, the
// interstitial availability check, and the earned reward handed from the worker thread to the next frame.
#include "tests/ads/AdsFixture.h"

namespace ff::test {

class PrimaryNetworkTest : public AdsFixture {
protected:
    // An offer whose reward is recorded: a revive offer with no level around it only hides the banner,
    // so the grant is seen through its heart flag being cleared.
    RewardedVideoAdCaller& addOffer() {
        auto& offer = world->createObject("Offer").add<RewardedVideoAdCaller>();
        offer.isHeart = true;
        world->flush();
        return offer;
    }
};

TEST_F(PrimaryNetworkTest, DevicesBelow2000MBAreMarkedLowMemory) {
    for (auto [mb, stop] : {std::pair{1999, 1}, {2000, 0}, {512, 1}, {8192, 0}}) {
        SetUp();
        fakeDevice().memoryMB = mb;
        world->createObject("AdsIds").add<AdsIds>();
        world->flush();
        EXPECT_EQ(prefs().getInt("AdsStop"), stop) << mb;
        TearDown();
    }
}

TEST_F(PrimaryNetworkTest, OnALowMemoryDeviceTheBigBannerStaysOffAndMediationStartsOnce) {
    for (bool lowMemory : {false, true}) {
        SetUp();
        if (lowMemory) prefs().setInt("AdsStop", 1);
        auto& banner = world->createObject("BigBanner").add<BigBanner>();
        startBothNetworks();
        run(2);
        banner.bannerBigBannerShow();
        run(0.5);
        EXPECT_EQ(ads->mediation().viewVisible(MediationFormat::MRec), !lowMemory);
        banner.bannerBigBannerHide();
        run(0.5);
        EXPECT_FALSE(ads->mediation().viewVisible(MediationFormat::MRec));
        EXPECT_EQ(ads->mediation().initializeCalls(), lowMemory ? 1 : 2);
        TearDown();
    }
}

// The primary network's start runs the mediation start a second time, which makes the MRec again: a big
// banner already on screen stays there, at the bottom left.
TEST_F(PrimaryNetworkTest, ABigBannerShownBeforeTheSecondMediationStartStaysShown) {
    auto& banner = world->createObject("BigBanner").add<BigBanner>();
    addMetrics();
    addMediationManager();
    addPrimary();
    addChecker();
    ASSERT_TRUE(runUntil([&] { return logged("MAX MRec ad loaded") == 1; }));
    ASSERT_EQ(ads->mediation().initializeCalls(), 1);
    banner.bannerBigBannerShow();
    frame();
    ASSERT_TRUE(ads->mediation().viewVisible(MediationFormat::MRec));
    ASSERT_TRUE(runUntil([&] { return logged("MAX SDK Initialized") == 2; }));
    for (int i = 0; i < 120; ++i) {
        frame();
        ASSERT_TRUE(ads->mediation().viewVisible(MediationFormat::MRec)) << "frame " << i << " after the second start";
    }
    auto& views = ads->screen().views();
    auto mrec = std::find_if(views.begin(), views.end(), [](auto& v) { return v.height == 250; });
    ASSERT_NE(mrec, views.end());
    EXPECT_EQ(mrec->anchorX, 0.0f);
    EXPECT_EQ(mrec->anchorY, 1.0f);
    banner.bannerBigBannerHide();
    frame();
    EXPECT_FALSE(ads->mediation().viewVisible(MediationFormat::MRec));
}

TEST_F(PrimaryNetworkTest, InitialisationCompletesOnTheNetworksThreadAndRequestsAdsOnTheMainThread) {
    addPrimary();
    frame();
    ads->tick(0.3);  // the network is up: its completion runs on the worker and hands on
    std::thread::id completion = loggedOn("Initialization complete.");
    EXPECT_NE(completion, std::thread::id{});
    EXPECT_NE(completion, std::this_thread::get_id());
    EXPECT_EQ(
        ads->primary().liveAds("banner") + ads->primary().liveAds("interstitial") + ads->primary().liveAds("rewarded"),
        3)
        << "the executor ran the requests in this tick, on the main thread";
}

TEST_F(PrimaryNetworkTest, TheAvailabilityCheckReplacesAStaleInterstitialRequest) {
    AdmobIntilization& a = addPrimary();
    run(0.5);  // initialised: one of each requested
    PrimaryAd first = AdmobIntilization::interstitial;
    ads->settings().setLoadLatency(10);
    a.RequestInterstitial();
    PrimaryAd loading = AdmobIntilization::interstitial;
    EXPECT_NE(loading, first);
    EXPECT_FALSE(a.HasAdmobInterstialAvaible()) << "still loading";
    EXPECT_NE(AdmobIntilization::interstitial, loading) << "a second call destroys it and starts another";
    EXPECT_EQ(ads->primary().liveAds("interstitial"), 1);
    ads->settings().setLoadLatency(0.5);
    a.RequestInterstitial();
    run(1);
    PrimaryAd loaded = AdmobIntilization::interstitial;
    EXPECT_TRUE(a.HasAdmobInterstialAvaible());
    EXPECT_EQ(AdmobIntilization::interstitial, loaded) << "a loaded one is kept";
}

TEST_F(PrimaryNetworkTest, AnEarnedRewardReachesTheOfferInTheNextFrameNeverInsideTheNotification) {
    AdmobIntilization& a = addPrimary();
    RewardedVideoAdCaller& offer = addOffer();
    run(2);
    a.callBackObject = Ref<Object>(offer.object());
    a.ShowRewardAd();
    ASSERT_TRUE(ads->screen().showing());
    while (ads->screen().showing()) ads->tick(kFrame);  // the ad plays; the game is paused
    ads->primary().waitForWorker();
    EXPECT_TRUE(a.isreward->load()) << "the worker thread set the flag";
    EXPECT_TRUE(offer.isHeart) << "no reward inside the notification";
    frame();
    EXPECT_FALSE(a.isreward->load());
    EXPECT_FALSE(offer.isHeart) << "granted in the next frame";
}

TEST_F(PrimaryNetworkTest, ARewardWithNoOfferToReceiveItGrantsNothingAndClearsTheFlag) {
    AdmobIntilization& a = addPrimary();
    RewardedVideoAdCaller& offer = addOffer();
    Object& plain = world->createObject("NoOffer");
    for (Object* target : {static_cast<Object*>(nullptr), &plain}) {
        a.callBackObject = Ref<Object>(target);
        a.isreward->store(true);
        frame();
        EXPECT_FALSE(a.isreward->load());
        EXPECT_TRUE(offer.isHeart);
    }
}

TEST_F(PrimaryNetworkTest, ShowingARewardedAdSetsThePausedFlagOnlyWhenOneIsLoaded) {
    AdmobIntilization& a = addPrimary();
    ads->settings().fill = AdFill::NoFill;
    run(2);
    a.ShowRewardAd();
    EXPECT_FALSE(AdmobIntilization::isPausedDuetoAd);
    EXPECT_FALSE(ads->screen().showing());
    ads->settings().fill = AdFill::Fill;
    a.ShowRewardAd();  // still nothing loaded: asks for a new one
    EXPECT_FALSE(AdmobIntilization::isPausedDuetoAd);
    run(2);
    a.ShowRewardAd();
    EXPECT_TRUE(AdmobIntilization::isPausedDuetoAd);
    EXPECT_TRUE(ads->screen().showing());
}

TEST_F(PrimaryNetworkTest, ARewardAndItsCloseAskForTwoNewAdsAndKeepOne) {
    AdmobIntilization& a = addPrimary();
    run(2);
    a.ShowRewardAd();
    run(6);  // watched; reward, close, and the delayed request 0.1 s after the reward
    EXPECT_EQ(ads->primary().liveAds("rewarded"), 1);
    run(2);
    EXPECT_TRUE(a.HasRewardedAvaiable());
}

}  // namespace ff::test
