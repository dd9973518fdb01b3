// The primary network, simulated on this machine: banners drawn where they sit, interstitials, rewarded
// and app-open ads shown as full-screen test ads, loads that answer after the settings' latency.
// Initialisation complete, earned reward and closed arrive on a worker thread, as the real network's
// may; banner failures and app-open notifications on the main thread, from tick(). executeInUpdate()
// actions run in tick(), on the main thread.
#pragma once

#include <map>
#include <mutex>
#include <vector>

#include "engine/ads/AdEventQueue.h"
#include "engine/ads/AdSimContext.h"
#include "engine/ads/NotificationThread.h"
#include "platform/ads_primary.h"

namespace ff {

class PrimaryAdSimulator final : public PrimaryAdNetwork {
public:
    explicit PrimaryAdSimulator(AdSimContext& context) : ctx_(context) {}
    ~PrimaryAdSimulator() override;

    // Main thread, once a frame, before the world's step: delivers what is due by the context's clock,
    // waits for the worker's notifications, then runs the actions handed to executeInUpdate().
    void tick();
    // Lets every worker notification posted so far run (tests look between the worker and the frame).
    void waitForWorker() { worker_.waitIdle(); }

    // For tests: what the game holds.
    int liveAds(const char* kind) const;  // "banner", "interstitial", "rewarded", "appopen"
    bool bannerVisible() const;
    std::vector<std::string> unitIds() const;

    void initialize(std::function<void()> complete) override;
    void executeInUpdate(std::function<void()> action) override;
    PrimaryAdSize landscapeAnchoredAdaptiveBannerSize(int width) override;
    PrimaryAd createBanner(const std::string& unitId, PrimaryAdSize size, PrimaryAdPosition position) override;
    void onBannerLoadFailed(PrimaryAd banner, std::function<void(const std::string&)> handler) override;
    void showBanner(PrimaryAd banner) override;
    void hideBanner(PrimaryAd banner) override;
    PrimaryAd createInterstitial(const std::string& unitId) override;
    PrimaryAd createRewarded(const std::string& unitId) override;
    void onClosed(PrimaryAd ad, std::function<void()> handler) override;
    void onEarnedReward(PrimaryAd rewarded, std::function<void()> handler) override;
    void loadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                     std::function<void(PrimaryAd, const std::string&)> done) override;
    void setAppOpenHandlers(PrimaryAd appOpen, AppOpenHandlers handlers) override;
    void load(PrimaryAd ad) override;
    bool isLoaded(PrimaryAd ad) override;
    void show(PrimaryAd ad) override;
    void destroy(PrimaryAd ad) override;

private:
    enum class Kind { Banner, Interstitial, Rewarded, AppOpen };
    struct Ad {
        Ad(Kind k, std::string unit) : kind(k), unitId(std::move(unit)) {}
        Kind kind;
        std::string unitId;
        PrimaryAdSize size;
        PrimaryAdPosition position = PrimaryAdPosition::Bottom;
        bool loading = false, loaded = false, hidden = false, shown = false;
        std::function<void()> closed, earned;
        std::function<void(const std::string&)> bannerFailed;
        AppOpenHandlers appOpen;
    };
    PrimaryAd add(Ad ad);
    Ad* find(PrimaryAd ad);
    void publishViews();

    AdSimContext& ctx_;
    AdEventQueue events_;
    NotificationThread worker_;
    std::map<uint32_t, Ad> ads_;
    uint32_t nextId_ = 1;
    std::mutex executorMutex_;
    std::vector<std::function<void()>> executor_;
};

}  // namespace ff
