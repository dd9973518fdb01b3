#include "engine/app/GameLoop.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <ostream>

#include "engine/ads/SimulatedAds.h"
#include "engine/app/FrameStats.h"
#include "engine/app/RunReport.h"
#include "engine/audio/SdlAudio.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/SdlDevice.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/maps.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace ff {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct GameLoop::Parts {
    Clock::time_point created = Clock::now();
    World world;
    SdlDevice device;
    SdlFrontEnd frontEnd;
    std::unique_ptr<SdlAudio> mixer;
    std::unique_ptr<LocalAnalytics> analytics;
    SimulatedAds ads;
    FrameStats stats;
    bool started = false;
};

GameLoop::GameLoop(Options options) : options_(std::move(options)), parts_(std::make_unique<Parts>()) {}

GameLoop::~GameLoop() {
    if (parts_->started) {
        std::string ignored;
        std::ostream none(nullptr);
        options_.screenshot.clear();
        options_.dumpState = options_.dumpScene = options_.bench = options_.stateHash = false;
        stop(none, &ignored);
    }
}

World& GameLoop::world() { return parts_->world; }

int GameLoop::start(std::string* error) {
    Parts& p = *parts_;
    std::error_code ec;
    fs::create_directories(options_.dataDir, ec);
    if (options_.dataDir.empty() || !fs::is_directory(options_.dataDir)) {
        *error = "cannot create data directory '" + options_.dataDir + "'";
        return 2;
    }
    setLogFile(options_.dataDir + "/log.txt");
    setPrefs(openSqlitePrefs(options_.dataDir + "/save.db", options_.knownSaveKey));
    p.started = true;
    if (options_.prepareSave && !options_.prepareSave(prefs(), error)) return 2;
    log::message("Data from " + files::dataRoot());

    if (!options_.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        log::message("No display found, running headless");
        options_.headless = true;
    }
    if (options_.memoryMB) p.device.setMemoryOverrideMB(*options_.memoryMB);
    p.device.setHeadless(options_.headless);
    setDevice(&p.device);

    // A window when there is a display; headless runs draw (offscreen) only when a picture is wanted.
    drawing_ = !options_.headless || !options_.screenshot.empty();
    if (drawing_) {
        SdlFrontEnd::Options fo;
        fo.headless = options_.headless;
        fo.cacheDir = options_.dataDir + "/cache/art";
        fo.width = options_.width;
        fo.height = options_.height;
        std::string why;
        if (!p.frontEnd.open(fo, &why)) {
            *error =
                std::string("cannot open the ") + (options_.headless ? "offscreen renderer" : "window") + ": " + why;
            return 1;
        }
        p.device.setScreenSize([&fe = p.frontEnd](int& w, int& h) {
            w = fe.width();
            h = fe.height();
        });
    }
    // Real sound only with a window; headless runs keep the null backend. The clips are made on a
    // worker thread once the first frame is shown (see SdlAudio.h for a clip asked for before then).
    if (!options_.headless) {
        p.mixer = std::make_unique<SdlAudio>(SdlAudio::Options{.background = true, .holdBackground = true});
        setAudio(p.mixer.get());
    }

    // Scripted input presses through the same handling as the devices, whether or not a window is open.
    input::setDevices(&p.frontEnd.input());
    p.world.seed(options_.seed);
    // Local services writing <data-dir>/analytics/*.jsonl, timed by the world's clock; they must be in
    // place before the first scene creates its managers.
    p.analytics = std::make_unique<LocalAnalytics>(LocalAnalytics::Settings{
        options_.dataDir, options_.remoteConfigDelay, [&w = p.world] { return w.time(); }, options_.measurementStatus});
    p.analytics->install();
    AdSimSettings& ads = p.ads.settings();
    SimulatedAds::applyMode(options_.adsMode, ads);
    if (options_.adsLatency) ads.setLoadLatency(*options_.adsLatency);
    if (!options_.adsWatch.empty()) ads.watch = options_.adsWatch == "early" ? AdWatch::CloseEarly : AdWatch::ToEnd;
    ads.autoClose = options_.headless || !options_.adsWatch.empty();
    p.ads.install();
    if (drawing_) p.frontEnd.setAds(&p.ads);

    if (options_.prepareWorld) options_.prepareWorld(p.world);
    p.world.loadScene(options_.scene.empty() ? "Splash" : options_.scene);
    log::message("Started in scene " + p.world.sceneName());
    return 0;
}

bool GameLoop::frame() {
    Parts& p = *parts_;
    if (options_.frames && frame_ >= *options_.frames) return false;
    if (options_.seconds && p.world.time() + 1e-9 >= *options_.seconds) return false;
    if (device().quitRequested()) return false;
    // A headless run ends after an hour of game time at the latest, whatever limits it was given.
    if (options_.headless && frame_ >= 60L * 60 * 60) return false;
    if (drawing_ && !p.frontEnd.pumpEvents(p.world)) return false;
    // A scene whose map is broken was left with only a camera: a headless run stops with the map's
    // message, a window says it in the log and goes back to the menu.
    if (std::string why; maps::takeMapError(why)) {
        if (options_.headless) {
            brokenMap_ = why;
            return false;
        }
        log::message("Broken map: " + why);
        p.world.loadScene("MainMenu");
    }

    const float frameSeconds = static_cast<float>(1.0 / options_.frameRate);
    if (options_.beforeStep) options_.beforeStep(p.world, frameSeconds);
    auto t0 = Clock::now();
    // The world stands still under a full-screen ad; the ad's own countdown runs on.
    p.ads.frame(p.world, frameSeconds);
    p.stats.add(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    input::endFrame();
    ++frame_;
    if (!options_.headless) {
        p.frontEnd.draw(p.world);
        if (frame_ == 1) {
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - p.created).count();
            log::message("First frame drawn " + std::to_string(static_cast<int>(ms + 0.5)) + " ms after start");
            if (p.mixer) p.mixer->holdBackground(false);
        }
        paceFrame(options_.frameRate);
    }
    return true;
}

int GameLoop::stop(std::ostream& out, std::string* error) {
    Parts& p = *parts_;
    if (!p.started) return 0;
    int status = 0;
    if (!brokenMap_.empty()) {
        *error = brokenMap_;
        status = 2;
    } else if (!options_.screenshot.empty()) {
        p.frontEnd.draw(p.world);
        std::string why;
        if (!p.frontEnd.screenshot(options_.screenshot, &why)) {
            *error = "cannot write screenshot '" + options_.screenshot + "': " + why;
            status = 1;
        }
    }
    if (status == 0) {
        if (options_.dumpState) out << savedStateJson(prefs()) << "\n";
        if (options_.dumpScene) out << sceneJson(p.world) << "\n";
        if (options_.bench) out << p.stats.report(p.world.sceneName()) << "\n";
        if (options_.stateHash) out << stateHashLine(p.world, prefs()) << "\n";
    }
    p.world.clear();
    p.frontEnd.setAds(nullptr);
    p.ads.uninstall();
    input::setDevices(nullptr);
    if (p.analytics) p.analytics->uninstall();
    setAudio(nullptr);
    p.mixer.reset();
    setDevice(nullptr);
    p.frontEnd.close();
    setPrefs(nullptr);
    p.started = false;
    return status;
}

int GameLoop::run(std::ostream& out, std::string* error) {
    if (int status = start(error)) {
        std::ostream none(nullptr);
        std::string ignored;
        stop(none, &ignored);
        return status;
    }
    while (frame()) {}
    return stop(out, error);
}

}  // namespace ff
