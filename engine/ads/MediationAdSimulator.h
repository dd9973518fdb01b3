// The mediation network, simulated on this machine: initialisation, banner and MRec boxes, and
// interstitial and rewarded ads whose loads answer after the settings' latency with a fill, no fill or
// an error, shown as a full-screen test ad. Every notification is delivered on the main thread, from
// tick(). Revenue is paid at each impression, by the serving network of the turn.
#pragma once

#include <map>
#include <string>

#include "engine/ads/AdEventQueue.h"
#include "engine/ads/AdSimContext.h"
#include "platform/ads_mediation.h"

namespace ff {

class MediationAdSimulator final : public MediationAdNetwork {
public:
    explicit MediationAdSimulator(AdSimContext& context) : ctx_(context) {}

    // Main thread, once a frame: delivers what is due by the context's clock.
    void tick();

    // For tests and the canary: what the game asked for.
    bool initialized() const { return initialized_; }
    bool muted() const { return muted_; }
    int loadRequests(MediationFormat format) const;
    int initializeCalls() const { return initializeCalls_; }
    bool viewVisible(MediationFormat format) const;  // a loaded view of that format is on screen
    const std::string& sdkKey() const { return sdkKey_; }

    void setSdkKey(const std::string& key) override { sdkKey_ = key; }
    void initializeSdk() override;
    void onSdkInitialized(std::function<void()> handler) override { initHandler_ = std::move(handler); }
    void createView(MediationFormat format, const std::string& adUnitId, MediationPosition position) override;
    void showView(MediationFormat format, const std::string& adUnitId) override;
    void hideView(MediationFormat format, const std::string& adUnitId) override;
    void setBannerBackgroundColor(const std::string&, Color) override {}
    void load(MediationFormat format, const std::string& adUnitId) override;
    bool isReady(MediationFormat format, const std::string& adUnitId) override;
    void show(MediationFormat format, const std::string& adUnitId) override;
    void setMuted(bool muted) override { muted_ = muted; }
    void onLoaded(MediationFormat f, MediationAdHandler h) override { handlers(f).loaded = std::move(h); }
    void onLoadFailed(MediationFormat f, MediationErrorHandler h) override { handlers(f).loadFailed = std::move(h); }
    void onDisplayFailed(MediationFormat f, MediationErrorHandler h) override {
        handlers(f).displayFailed = std::move(h);
    }
    void onHidden(MediationFormat f, MediationAdHandler h) override { handlers(f).hidden = std::move(h); }
    void onClicked(MediationFormat f, MediationAdHandler h) override { handlers(f).clicked = std::move(h); }
    void onRevenuePaid(MediationFormat f, MediationAdHandler h) override { handlers(f).revenuePaid = std::move(h); }
    void onReceivedReward(MediationAdHandler h) override { rewardHandler_ = std::move(h); }

private:
    struct Handlers {
        MediationAdHandler loaded, hidden, clicked, revenuePaid;
        MediationErrorHandler loadFailed, displayFailed;
    };
    struct Unit {
        bool ready = false;    // full-screen: a loaded ad waits; view: the box has an ad in it
        bool loading = false;  // a load is in flight
        bool visible = false;  // view: shown by the game
        MediationPosition position = MediationPosition::BottomCenter;
        std::string network;  // who filled it
        uint64_t generation = 0;
    };
    Handlers& handlers(MediationFormat f) { return handlers_[static_cast<int>(f)]; }
    Unit& unit(MediationFormat f, const std::string& id) { return units_[{static_cast<int>(f), id}]; }
    MediationAdInfo info(MediationFormat f, const std::string& id, const Unit& u) const;
    void startLoad(MediationFormat f, const std::string& id);
    void publishViews();

    AdSimContext& ctx_;
    AdEventQueue events_;
    std::string sdkKey_;
    bool initialized_ = false;
    bool muted_ = false;
    std::function<void()> initHandler_;
    Handlers handlers_[4];
    MediationAdHandler rewardHandler_;
    std::map<std::pair<int, std::string>, Unit> units_;
    int loadRequests_[4] = {};
    int initializeCalls_ = 0;
};

}  // namespace ff
