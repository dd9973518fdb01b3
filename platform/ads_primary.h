// The primary ad network: initialisation, a next-frame executor, banner views, interstitials, rewarded
// ads and app-open ads. Ads are addressed by value handles (0 is none); a destroyed handle stays invalid
// and every call on it is ignored. The desktop build stands a local simulator behind this header
// (engine/ads/PrimaryAdSimulator); a real SDK binding would replace it.
//
// Calling context: the calls are main-thread only. Notifications:
//   - initialisation complete, earned reward and closed (interstitial, rewarded) may arrive on a worker
//     thread: a handler may only set atomics or hand work to executeInUpdate();
//   - banner load failures and every app-open notification arrive on the main thread.
// No notification of an ad arrives after destroy() of that ad has returned.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ff {

enum class PrimaryAdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight, AutoRotation };

struct PrimaryAdSize {
    int width = 320, height = 50;
    static constexpr PrimaryAdSize banner() { return {320, 50}; }
    static constexpr PrimaryAdSize mediumRectangle() { return {300, 250}; }
    bool operator==(const PrimaryAdSize&) const = default;
};

struct PrimaryAd {
    uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const PrimaryAd&) const = default;
};

// What happens to a shown app-open ad. Each may be empty.
struct AppOpenHandlers {
    std::function<void()> dismissed;
    std::function<void(const std::string& message)> failedToPresent;
    std::function<void()> presented;
    std::function<void()> impressionRecorded;
    std::function<void(const std::string& currencyCode, int64_t valueMicros)> paid;
};

class PrimaryAdNetwork {
public:
    virtual ~PrimaryAdNetwork() = default;

    // Starts the network; `complete` runs once, possibly on a worker thread.
    virtual void initialize(std::function<void()> complete) = 0;
    // Any thread: runs `action` on the main thread during the next frame.
    virtual void executeInUpdate(std::function<void()> action) = 0;

    // The landscape anchored adaptive banner size for a width in density-independent pixels.
    virtual PrimaryAdSize landscapeAnchoredAdaptiveBannerSize(int width) = 0;

    // Banner views: shown once loaded, until hidden.
    virtual PrimaryAd createBanner(const std::string& unitId, PrimaryAdSize size, PrimaryAdPosition position) = 0;
    virtual void onBannerLoadFailed(PrimaryAd banner, std::function<void(const std::string& message)> handler) = 0;
    virtual void showBanner(PrimaryAd banner) = 0;
    virtual void hideBanner(PrimaryAd banner) = 0;

    // Full-screen ads. Loading uses a request with no extra data.
    virtual PrimaryAd createInterstitial(const std::string& unitId) = 0;
    virtual PrimaryAd createRewarded(const std::string& unitId) = 0;
    virtual void onClosed(PrimaryAd ad, std::function<void()> handler) = 0;
    virtual void onEarnedReward(PrimaryAd rewarded, std::function<void()> handler) = 0;

    // App-open ads: `done` gets the loaded ad, or no ad and the error's message; main thread.
    virtual void loadAppOpen(const std::string& unitId, ScreenOrientation orientation,
                             std::function<void(PrimaryAd ad, const std::string& error)> done) = 0;
    virtual void setAppOpenHandlers(PrimaryAd appOpen, AppOpenHandlers handlers) = 0;

    // Any kind of ad.
    virtual void load(PrimaryAd ad) = 0;
    virtual bool isLoaded(PrimaryAd ad) = 0;
    virtual void show(PrimaryAd ad) = 0;
    virtual void destroy(PrimaryAd ad) = 0;
};

// The network the game uses. Until one is installed this is a null backend: nothing ever loads and
// initialisation never completes.
PrimaryAdNetwork& primaryAds();
void setPrimaryAds(PrimaryAdNetwork* network);  // not owned; nullptr restores the null backend

}  // namespace ff
