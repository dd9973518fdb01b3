// App-open ads of the primary network: one offered 3.5 s after start from the second start of an
// install on ("AppOpenFirstTime"), and one on every return to the app, unless that return follows
// another full-screen ad (the paused-due-to-ad flag). An ad is shown only while it is less than 4 hours
// old; a new one is loaded after each show, never after a failed load. Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/ads_primary.h"
#include "platform/scene.h"

namespace ff {

class AppOpen_Code : public Behaviour {
public:
    static constexpr double kMaxAgeHours = 4.0;

    PrimaryAd ad;  // the loaded ad waiting to be shown
    bool isShowingAd = false;
    // Scene data.
    std::string AppOpenId;
    ScreenOrientation screenOrientation = ScreenOrientation::LandscapeLeft;
    std::optional<int64_t> loadTime;  // UTC seconds when `ad` finished loading

    AppOpen_Code() { setHooks(0); }
    void start() override;
    void onAppPause(bool paused) override;

    void LoadOpenApp();
    void ShowAppOpenAdIfAvailable();

private:
    Routine startUp();
};

}  // namespace ff
