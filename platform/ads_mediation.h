// The mediation ad network: an SDK key, initialisation, banner and medium-rectangle (MRec) views, and
// interstitial and rewarded ads, all addressed by ad unit identifier, with notifications that carry the
// ad's information. The desktop build stands a local simulator behind this header
// (engine/ads/MediationAdSimulator); a real SDK binding would replace it.
//
// Calling context: main thread, calls and notifications alike. Each notification has one handler per
// ad format: registering again replaces the previous handler.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/types.h"

namespace ff {

enum class MediationFormat { Banner, MRec, Interstitial, Rewarded };
enum class MediationPosition {
    TopCenter,
    TopLeft,
    TopRight,
    Centered,
    CenterLeft,
    CenterRight,
    BottomCenter,
    BottomLeft,
    BottomRight
};

struct MediationAdInfo {
    std::string networkName;  // the network that served the ad: "AdMob", "AppLovin", ...
    std::string adUnitIdentifier;
    std::string adFormat;      // "BANNER", "MREC", "INTER", "REWARDED"
    double revenue = 0;        // US dollars for this impression; 0 when unknown
    std::string text() const;  // one line for logs, without the unit identifier
};

enum class MediationErrorCode {
    Unspecified = 0,
    NoFill = 204,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24
};
std::string_view mediationErrorCodeName(MediationErrorCode code);  // "NoFill", ...

struct MediationErrorInfo {
    MediationErrorCode code = MediationErrorCode::Unspecified;
    std::string message;
};

using MediationAdHandler = std::function<void(const std::string& adUnitId, const MediationAdInfo& info)>;
using MediationErrorHandler = std::function<void(const std::string& adUnitId, const MediationErrorInfo& error)>;

class MediationAdNetwork {
public:
    virtual ~MediationAdNetwork() = default;

    virtual void setSdkKey(const std::string& key) = 0;
    // Notifies the initialised handler once the network is up (again on every call).
    virtual void initializeSdk() = 0;
    virtual void onSdkInitialized(std::function<void()> handler) = 0;

    // Views (banner, MRec): created hidden, loaded and refreshed by the network. Creating the view of a
    // unit that already has one moves it and loads it again, and keeps it shown if it was.
    virtual void createView(MediationFormat format, const std::string& adUnitId, MediationPosition position) = 0;
    virtual void showView(MediationFormat format, const std::string& adUnitId) = 0;
    virtual void hideView(MediationFormat format, const std::string& adUnitId) = 0;
    virtual void setBannerBackgroundColor(const std::string& adUnitId, Color color) = 0;

    // Full-screen ads (interstitial, rewarded).
    virtual void load(MediationFormat format, const std::string& adUnitId) = 0;
    virtual bool isReady(MediationFormat format, const std::string& adUnitId) = 0;
    virtual void show(MediationFormat format, const std::string& adUnitId) = 0;
    virtual void setMuted(bool muted) = 0;

    // Notifications, per format.
    virtual void onLoaded(MediationFormat format, MediationAdHandler handler) = 0;
    virtual void onLoadFailed(MediationFormat format, MediationErrorHandler handler) = 0;
    virtual void onDisplayFailed(MediationFormat format, MediationErrorHandler handler) = 0;
    virtual void onHidden(MediationFormat format, MediationAdHandler handler) = 0;
    virtual void onClicked(MediationFormat format, MediationAdHandler handler) = 0;
    virtual void onRevenuePaid(MediationFormat format, MediationAdHandler handler) = 0;
    virtual void onReceivedReward(MediationAdHandler handler) = 0;  // rewarded only
};

// The network the game uses. Until one is installed this is a null backend that never initialises.
MediationAdNetwork& mediationAds();
void setMediationAds(MediationAdNetwork* network);  // not owned; nullptr restores the null backend

}  // namespace ff
