// The simulated ad networks on a fake clock, a memory save store, recorders for the analytics
// services, a fake device and the log captured. Frames step the networks and the world together, the
// way the game's loop does (the world pauses under a full-screen ad).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdCaller.h"
#include "ads/AdmobIntilization.h"
#include "ads/AdsIds.h"
#include "ads/AdsManager.h"
#include "ads/AppOpen_Code.h"
#include "ads/BigBanner.h"
#include "ads/InternetConnectivity.h"
#include "ads/RewardedVideoAdCaller.h"
#include "ads/WatchVideo.h"
#include "analytics/AMAnalytics.h"
#include "engine/ads/SimulatedAds.h"
#include "platform/analytics_measurement.h"
#include "platform/analytics_metrics.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/testing/AppMeasurementRecorder.h"
#include "platform/testing/AppMetricsRecorder.h"
#include "platform/testing/FakeDevice.h"

namespace ff::test {

class AdsFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        setPrefs(makeMemoryPrefs());
        fakeDevice() = FakeDevice{};
        setDevice(&fakeDevice());
        resetStatics();
        ads = std::make_unique<SimulatedAds>();
        ads->install();
        metrics.clear();
        measurement.clear();
        setAppMetrics(&metrics);
        setAppMeasurement(&measurement);
        log_.clear();
        logThreads_.clear();
        setLogSink([this](std::string_view line) {
            std::lock_guard lock(logMutex_);
            log_.emplace_back(line);
            logThreads_.push_back(std::this_thread::get_id());
        });
        world = std::make_unique<World>();
    }

    void TearDown() override {
        world.reset();
        ads.reset();
        setAppMetrics(nullptr);
        setDevice(nullptr);
        setAppMeasurement(nullptr);
        setLogSink(nullptr);
        setPrefs(makeMemoryPrefs());
    }

    static void resetStatics() {
        AdmobIntilization::isPausedDuetoAd = false;
        AdmobIntilization::bannerView = AdmobIntilization::interstitial = AdmobIntilization::rewardedAd = {};
        BigBanner::bannerView = {};
        AdsManager::bannerShowing = false;
        RewardedVideoAdCaller::coinsGet = 0;
    }

    // Frames of the game: the networks' clock and the world move on together.
    void run(double seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) ads->frame(*world, kFrame);
    }
    void frame() { ads->frame(*world, kFrame); }
    // Runs until `done` holds or `limit` seconds pass; returns whether it held.
    template <class F>
    bool runUntil(F done, double limit = 30) {
        for (double t = 0; t < limit; t += kFrame) {
            if (done()) return true;
            frame();
        }
        return done();
    }

    // The managers of the ad scenes, each on its own object, with unit identifiers set.
    AdsManager& addMediationManager(const std::string& name = "AdsManager") {
        Object& o = world->createObject(name);
        auto& m = o.add<AdsManager>();
        m.maxSdkKey = "sdk-key";
        m.BannerAdUnitId_Android = "banner-unit";
        m.InterstitialAdUnitId_Android = "inter-unit";
        m.RewardedAdUnitId_Android = "rewarded-unit";
        m.MRecAdUnitId = "mrec-unit";
        world->flush();
        return m;
    }
    AdmobIntilization& addPrimary() {
        auto& a = world->createObject("AdmobIntilization").add<AdmobIntilization>();
        world->flush();
        return a;
    }
    InternetConnectivity& addChecker(float pingValue = 200) {
        auto& c = world->createObject("InternetConnectivity").add<InternetConnectivity>();
        c.pingValue = pingValue;
        world->flush();
        return c;
    }
    AMAnalytics& addMetrics() {
        auto& m = world->createObject("AMAnalytics").add<AMAnalytics>();
        world->flush();
        return m;
    }
    // The mediation manager and the primary network started and loaded, with metrics.
    void startBothNetworks() {
        addMetrics();
        addMediationManager();
        addPrimary();
        addChecker();
        run(3);
    }

    int logged(const std::string& text) {
        std::lock_guard lock(logMutex_);
        return static_cast<int>(std::count(log_.begin(), log_.end(), text));
    }
    // The thread that wrote the first line with this text.
    std::thread::id loggedOn(const std::string& text) {
        std::lock_guard lock(logMutex_);
        auto it = std::find(log_.begin(), log_.end(), text);
        return it == log_.end() ? std::thread::id{} : logThreads_[static_cast<size_t>(it - log_.begin())];
    }
    std::vector<std::string> logLines() {
        std::lock_guard lock(logMutex_);
        return log_;
    }
    // The "Ads" texts reported to app metrics, in order.
    std::vector<std::string> adsReports(const std::string& event = "Ads") {
        std::vector<std::string> out;
        for (auto& r : metrics.reports())
            if (r.name == event)
                for (auto& [key, value] : r.params) out.push_back(key);
        return out;
    }

    std::unique_ptr<SimulatedAds> ads;
    std::unique_ptr<World> world;
    AppMetricsRecorder metrics;
    AppMeasurementRecorder measurement;

private:
    std::mutex logMutex_;
    std::vector<std::string> log_;
    std::vector<std::thread::id> logThreads_;
};

}  // namespace ff::test
