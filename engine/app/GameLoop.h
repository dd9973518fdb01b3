// The game's run on a device: start (data folder, log, saved state, device, window or offscreen
// target, sound, analytics, first scene), one frame at a time (events, input, step, draw, pacing), and
// stop (screenshot, reports, teardown). The desktop's main() and an Android entry point both drive it
// after reading their own options:
//     GameLoop loop(options);
//     if (int status = loop.start(&error)) return status;
//     while (loop.frame()) {}
//     return loop.stop(std::cout, &error);
// Calling context: main thread; one loop at a time (it installs the platform's services).
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/analytics_measurement.h"

namespace ff {

class World;
class Prefs;

class GameLoop {
public:
    struct Options {
        bool headless = false;  // no window and no sound device; drawn only for a screenshot
        std::string dataDir;    // saved state, log, analytics, art cache (created when missing)
        std::string scene = "Splash";
        std::optional<double> seconds;  // stop after this much game time
        std::optional<long> frames;     // stop after this many frames
        uint64_t seed = 1;
        std::optional<int> memoryMB;     // the device memory the game sees
        double frameRate = 60;           // frames per second, held in a window
        std::string screenshot;          // PNG of the last frame, written by stop()
        int width = 1280, height = 720;  // the window or offscreen picture, pixels
        bool dumpState = false;          // stop() prints the saved state as one JSON object
        bool dumpScene = false;          // stop() prints the active objects as one JSON object
        bool bench = false;              // stop() prints frame-cost statistics
        bool stateHash = false;          // stop() prints the run's state hash (RunReport.h)
        double remoteConfigDelay = 0;
        DependencyStatus measurementStatus = DependencyStatus::Available;
        // The simulated ad networks: "fill", "nofill", "fail" or "offline"; a load latency in seconds for
        // every kind of ad; how a scripted viewer ends full-screen ads ("end" or "early"; empty: in a
        // window the player presses the close button, headless the ad is watched to the end).
        std::string adsMode = "fill";
        std::optional<double> adsLatency;
        std::string adsWatch;
        // The names a healthy saved state may hold; a save with any other key is set aside as damaged.
        // Empty: any name.
        std::function<bool(std::string_view key)> knownSaveKey;
        // Runs once the saved state is open, before the first scene; false (with a reason) ends start().
        std::function<bool(Prefs&, std::string* error)> prepareSave;
        // Runs once before the first scene loads: where objects that live in every scene are made.
        std::function<void(World&)> prepareWorld;
        // Runs before each step with the frame's length: where scripted input presses its buttons.
        std::function<void(World&, float frameSeconds)> beforeStep;
    };

    explicit GameLoop(Options options);
    ~GameLoop();
    GameLoop(const GameLoop&) = delete;
    GameLoop& operator=(const GameLoop&) = delete;

    // 0 when the game is running; otherwise the process exit status (2: unusable data folder or saved
    // state setup, 1: no window or renderer) with the reason in error.
    int start(std::string* error);
    // One frame. False once the run should end (frame or time limit, quit asked, window closed).
    bool frame();
    // Writes the screenshot and the reports to out, then shuts everything down. The exit status.
    int stop(std::ostream& out, std::string* error);
    // start(), frames until the end, stop().
    int run(std::ostream& out, std::string* error);

    World& world();
    long frameCount() const { return frame_; }

private:
    struct Parts;
    Options options_;
    std::unique_ptr<Parts> parts_;
    long frame_ = 0;
    bool drawing_ = false;
    std::string brokenMap_;  // a headless run's broken level map: stop() reports it with status 2
};

}  // namespace ff
