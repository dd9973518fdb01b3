// The mediation manager on the simulated mediation network: the rewarded request's single callback,
// the fall-back to the primary network, retries, paced interstitials, revenue and mute.
#include "tests/ads/AdsFixture.h"

namespace ff::test {

class AdsManagerTest : public AdsFixture {
protected:
    // Records every call of one request's callback.
    struct Outcomes {
        // Keeping each outcome in order lets one comparison check both how often the callback ran
        // and what it was told.
        std::vector<bool> calls;
        AdsManager::CompletionCallback callback() {
            // The callback points back at this struct, so an Outcomes must outlive any request
            // that can still answer it.
            return [this](bool earned) { calls.push_back(earned); };
        }
    };
};

// No frame has run when the ad is requested, so the network is still starting. The request is
// dropped without even a false answer, and the three seconds that follow show that it is not
// replayed once the network is up.
TEST_F(AdsManagerTest, RequestBeforeTheNetworkIsUpDoesNothing) {
    addMetrics();
    AdsManager& m = addMediationManager();
    Outcomes o;
    m.ShowRewardedAd(o.callback());
    run(3);
    EXPECT_TRUE(m.isMaxInitialized);
    EXPECT_TRUE(o.calls.empty());
    EXPECT_TRUE(adsReports().empty());
    EXPECT_FALSE(AdmobIntilization::isPausedDuetoAd);
}

TEST_F(AdsManagerTest, NoAdReadyAnswersFalseAtOnceAndFallsBackToThePrimaryNetwork) {
    // Startup loads find nothing, which leaves the mediated network without an ad and waiting for
    // its retry.
    ads->settings().fill = AdFill::NoFill;
    startBothNetworks();
    AdsManager& m = *AdsManager::instance;
    ads->settings().fill = AdFill::Fill;  // the primary network fills now; the mediated retry is 5 s away
    AdmobIntilization::_instance->RequesRewardAd();
    // Long enough for the primary network's load, yet only 4.5 s after startup began, so the
    // mediated retry has not come round. The assertion below guards that timing.
    run(1.5);
    ASSERT_FALSE(m.IsVideoLoaded());
    int loadsBefore = ads->mediation().loadRequests(MediationFormat::Rewarded);

    Outcomes o;
    m.ShowRewardedAd(o.callback());
    EXPECT_EQ(o.calls, std::vector<bool>{false});  // before it returned
    // The callback is already released when the primary ad goes up, so the false answer is the
    // only one this request gets.
    EXPECT_FALSE(m.Callback);
    // The failed request also asks the mediated network for a new ad at once, ahead of the timed
    // retry.
    EXPECT_EQ(ads->mediation().loadRequests(MediationFormat::Rewarded), loadsBefore + 1);
    EXPECT_TRUE(AdmobIntilization::isPausedDuetoAd);
    ASSERT_TRUE(ads->screen().showing());
    EXPECT_EQ(ads->screen().current()->network, "Primary");
    EXPECT_EQ(adsReports(), std::vector<std::string>{"Admob_rew"});
}

TEST_F(AdsManagerTest, AShownAdCallsItsCallbackOnceWithTheOutcome) {
    struct Case {
        AdWatch watch;
        std::vector<bool> calls;
    } cases[] = {{AdWatch::ToEnd, {true}}, {AdWatch::CloseEarly, {false}}, {AdWatch::DisplayFails, {false}}};
    for (const Case& c : cases) {
        // Each case gets new networks, saves and recorders, so a load or report from the previous
        // case cannot be counted in this one. The framework's own SetUp and TearDown still run
        // around the whole loop.
        SetUp();
        startBothNetworks();
        AdsManager& m = *AdsManager::instance;
        ASSERT_TRUE(m.IsVideoLoaded());
        // Scripts how the next shown ad ends; it has to be set before the ad is requested.
        ads->settings().nextWatches = {c.watch};
        int loadsBefore = ads->mediation().loadRequests(MediationFormat::Rewarded);
        Outcomes o;
        m.ShowRewardedAd(o.callback());
        // Showing the ad answers nothing yet; the outcome arrives during the frames run below.
        EXPECT_TRUE(o.calls.empty());
        EXPECT_EQ(adsReports(), std::vector<std::string>{"Max_rew"});
        run(8);
        EXPECT_EQ(o.calls, c.calls) << static_cast<int>(c.watch);
        // Watched or closed, a new ad is asked for; a display failure does not reload.
        int reloads = ads->mediation().loadRequests(MediationFormat::Rewarded) - loadsBefore;
        EXPECT_EQ(reloads > 0, c.watch != AdWatch::DisplayFails) << static_cast<int>(c.watch);
        TearDown();
    }
}

// The manager holds one callback, so the second request replaces the first. The first is then not
// answered at all, even though its ad was the one on screen; for the second only the number of
// answers is checked, not the outcome.
TEST_F(AdsManagerTest, OnlyTheLatestOfTwoRequestsIsAnswered) {
    startBothNetworks();
    AdsManager& m = *AdsManager::instance;
    Outcomes first, second;
    m.ShowRewardedAd(first.callback());
    m.ShowRewardedAd(second.callback());  // the ad is already up: the network reports a display failure
    run(8);
    EXPECT_TRUE(first.calls.empty());
    EXPECT_EQ(second.calls.size(), 1u);
}

TEST_F(AdsManagerTest, FailedLoadsRetryThreeTimesFiveSecondsApartAndASuccessResetsTheCount) {
    ads->settings().fill = AdFill::Error;
    // The latency is part of the expected spacing: 0.1 s until a load fails plus the 5 s wait
    // gives the 5.1 s checked below.
    ads->settings().setLoadLatency(0.1);
    AdsManager& m = addMediationManager();
    auto loads = [&] { return ads->mediation().loadRequests(MediationFormat::Rewarded); };
    // The times of the load requests of one failure streak.
    auto streak = [&] {
        // Requests are noticed once per frame, so each time can be late by up to a frame, hence
        // the tolerance of two frames. Four loads span about 15.3 s; the rest of the 30 s shows
        // that no fifth follows.
        std::vector<double> at;
        int last = loads();
        for (double t = 0; t < 30; t += kFrame) {
            frame();
            if (loads() != last) at.push_back(ads->now());
            last = loads();
        }
        return at;
    };
    std::vector<double> at = streak();
    ASSERT_EQ(at.size(), 4u) << "the first load and three retries; the fourth failure schedules none";
    for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 5.1, 2 * kFrame) << "failure + 5 s";
    // The count stays at its limit after the streak; the successful load below brings it back to
    // 0.
    EXPECT_EQ(m.rewardRequestTime, 3);

    // Only the next rewarded load is filled; later ones return to the general Error setting, which
    // starts the second streak.
    ads->settings().nextLoads[static_cast<int>(AdKind::Rewarded)] = {AdFill::Fill};
    m.RequestVideo();
    run(1);
    EXPECT_EQ(m.rewardRequestTime, 0);
    EXPECT_TRUE(m.IsVideoLoaded());
    ads->screen().close();
    m.ShowRewardedAd(nullptr);  // used up; the next loads fail again
    run(1);
    ads->screen().close();
    at = streak();
    // At least three rather than exactly four, because the load that opens this streak may have
    // been requested before sampling began.
    EXPECT_GE(at.size(), 3u) << "a fresh streak retries again";
}

TEST_F(AdsManagerTest, TheFirstFourInterstitialsOfAnInstallShowNothing) {
    startBothNetworks();
    AdsManager& m = *AdsManager::instance;
    // Interstitials need this separate start before one is loaded, and the two seconds give that
    // load time to finish.
    m.InitializeInterstitialAds();
    run(2);
    std::vector<int> counts;
    for (int i = 0; i < 4; ++i) {
        // Cleared every round so that the check after the call proves this call set it, not an
        // earlier one.
        AdmobIntilization::isPausedDuetoAd = false;
        m.ShowInterstitial();
        EXPECT_TRUE(AdmobIntilization::isPausedDuetoAd);
        EXPECT_FALSE(ads->screen().showing());
        counts.push_back(prefs().getInt("AdmobCount"));
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4}));
    m.ShowInterstitial();
    ASSERT_TRUE(ads->screen().showing());
    EXPECT_EQ(ads->screen().current()->format, "Interstitial");
    // The count stops at 4 once ads are shown, so later calls go straight to the ad. The four
    // silent calls were still reported, under the other network's name.
    EXPECT_EQ(prefs().getInt("AdmobCount"), 4);
    EXPECT_EQ(adsReports(), (std::vector<std::string>{"Admob_Interstatial", "Admob_Interstatial", "Admob_Interstatial",
                                                      "Admob_Interstatial", "ApplovinMax_Interstitials"}));
    run(8);  // closed: the next one is loaded 0.5 s later
    m.ShowInterstitial();
    EXPECT_EQ(adsReports().back(), "ApplovinMax_Interstitials");
}

// The whole name must match apart from case: "ADMOB" is reported, while "AdMob Bidding" is not,
// although it contains the word.
TEST_F(AdsManagerTest, RevenueIsReportedOnlyForAdMobInAnyCase) {
    addMediationManager();
    AdsManager& m = *AdsManager::instance;
    const std::pair<const char*, bool> cases[] = {
        {"AdMob", true}, {"admob", true}, {"ADMOB", true}, {"AppLovin", false}, {"AdMob Bidding", false}};
    for (auto [network, reported] : cases) {
        measurement.clear();
        m.AdRevenuePaidEvent("rewarded-unit", {network, "rewarded-unit", "REWARDED", 0.0125});
        auto events = measurement.events();
        ASSERT_EQ(events.size(), reported ? 1u : 0u) << network;
        if (!reported) continue;
        EXPECT_EQ(events[0].name, "ad_impression");
        // Comparing vectors fixes the order of the parameters too, and the value must be sent as a
        // number, not as text.
        EXPECT_EQ(events[0].params, (std::vector<MeasurementParam>{{"ad_platform", std::string("AppLovin")},
                                                                   {"ad_source", std::string(network)},
                                                                   {"ad_unit_name", std::string("rewarded-unit")},
                                                                   {"ad_format", std::string("REWARDED")},
                                                                   {"value", 0.0125},
                                                                   {"currency", std::string("USD")}}));
    }
}

TEST_F(AdsManagerTest, AdsAreMutedOnlyWhenAudioIsZero) {
    AdsManager& m = addMediationManager();
    run(2);
    EXPECT_FALSE(ads->mediation().muted()) << "\"Audio\" absent reads 1";
    prefs().setInt("Audio", 0);
    EXPECT_FALSE(ads->mediation().muted()) << "takes effect at the next load";
    // The saved setting is read when a load starts, so this call is what applies the mute.
    m.LoadRewardedAd();
    EXPECT_TRUE(ads->mediation().muted());
}

TEST_F(AdsManagerTest, ASecondManagerDestroysItselfAndTheFirstKeepsItsPendingCallback) {
    startBothNetworks();
    AdsManager& first = *AdsManager::instance;
    Outcomes o;
    first.ShowRewardedAd(o.callback());
    // A reference instead of a plain pointer, because the second manager is gone after one frame
    // and the reference then tests false.
    Ref<AdsManager> second(world->createObject("AdsManager (later scene)").add<AdsManager>());
    frame();
    EXPECT_FALSE(second);
    EXPECT_EQ(AdsManager::instance.get(), &first);
    EXPECT_TRUE(first.Callback);
    // The ad runs to its end by default, so the first manager's request still gets its true answer
    // after the duplicate has gone.
    run(8);
    EXPECT_EQ(o.calls, std::vector<bool>{true});
}

}  // namespace ff::test
