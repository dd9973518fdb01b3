// fistfall: the command line, the front end and the main loop.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/FrameStats.h"
#include "content/Content.h"
#include "content/ScriptedInput.h"
#include "engine/audio/SdlAudio.h"
#include "engine/frontend/SdlFrontEnd.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/SdlDevice.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "progress/SaveKeys.h"

namespace fs = std::filesystem;
using namespace ff;

namespace {

struct Options {
    bool headless = false;
    std::string dataDir;
    std::string scene;
    std::optional<double> seconds;
    std::optional<long> frames;
    uint64_t seed = 1;
    std::optional<int> memoryMB;
    std::vector<std::string> sets;
    bool dumpState = false;
    bool dumpScene = false;
    std::string inputFile;
    std::string recordFile;
    bool autoplay = false;
    std::string screenshot;
    std::string ads;
    bool bench = false;
    // Analytics: seconds of game time until the remote configuration is ready; the dependency check's answer.
    double remoteConfigDelay = 0;
    std::string measurementStatus = "Available";
};

std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/fistfall";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/fistfall";
    return "fistfall-data";
}

int usageError(const std::string& msg) {
    std::cerr << "fistfall: " << msg << "\n";
    return 2;
}

// "KEY=VALUE": an int, or a float when the value has a '.'.
bool applySet(const std::string& kv, std::string& error) {
    auto eq = kv.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = "--set wants KEY=VALUE, got '" + kv + "'";
        return false;
    }
    std::string key = kv.substr(0, eq), value = kv.substr(eq + 1);
    if (!isSaveKey(key)) {
        error = "--set: unknown saved key '" + key + "'";
        return false;
    }
    try {
        size_t used = 0;
        if (value.find('.') != std::string::npos) {
            float f = std::stof(value, &used);
            if (used != value.size()) throw std::invalid_argument(value);
            prefs().setFloat(key, f);
        } else {
            long v = std::stol(value, &used);
            if (used != value.size() || v < INT32_MIN || v > INT32_MAX) throw std::out_of_range(value);
            prefs().setInt(key, static_cast<int32_t>(v));
        }
    } catch (...) {
        error = "--set: bad value '" + value + "' for " + key;
        return false;
    }
    return true;
}

std::string dumpState() {
    nlohmann::json j = nlohmann::json::object();
    for (auto& e : prefs().entries()) {
        if (e.isFloat)
            j[e.key] = e.f;
        else
            j[e.key] = e.i;
    }
    return j.dump();
}

std::string dumpScene(World& world) {
    nlohmann::json objs = nlohmann::json::array();
    for (auto& o : world.objects()) {
        if (o->isDestroying() || !o->activeInHierarchy()) continue;
        Vec3 p = o->transform().position();
        objs.push_back({{"name", o->name()}, {"tag", o->tag()}, {"x", p.x}, {"y", p.y}});
    }
    return nlohmann::json{{"scene", world.sceneName()}, {"objects", objs}}.dump();
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    Options opt;
    CLI::App app{"Fistfall: a side-view brawler. Walk, jump, dash, punch and kick through 31 levels."};
    app.add_flag("--headless", opt.headless, "No window and no audio device (also when there is no display)");
    app.add_option("--data-dir", opt.dataDir, "Saved state, log and analytics folder");
    app.add_option("--scene", opt.scene, "Start in this scene instead of the splash");
    app.add_option("--seconds", opt.seconds, "Stop after this many seconds of game time")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--frames", opt.frames, "Stop after this many frames")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", opt.seed, "The random seed");
    app.add_option("--memory-mb", opt.memoryMB, "Device memory the game sees, in MB")->check(CLI::PositiveNumber);
    app.add_option("--set", opt.sets, "Write a saved key before start: KEY=VALUE (float when VALUE has a '.')");
    app.add_flag("--dump-state", opt.dumpState, "Print the saved state as one JSON object on exit");
    app.add_flag("--dump-scene", opt.dumpScene, "Print the active objects as one JSON object on exit");
    app.add_option("--input", opt.inputFile, "Scripted input to play (see README)");
    app.add_option("--record", opt.recordFile, "Write the input of this run to a file");
    app.add_flag("--autoplay", opt.autoplay, "The built-in bot plays");
    app.add_option("--screenshot", opt.screenshot, "Write a PNG of the last frame");
    app.add_option("--ads", opt.ads, "How the simulated ad networks answer")
        ->check(CLI::IsMember({"fill", "nofill", "fail", "offline"}));
    app.add_flag("--bench", opt.bench, "Print frame-cost statistics on exit");
    // Analytics options.
    app.add_option("--remote-config-delay", opt.remoteConfigDelay,
                   "Seconds of game time until the remote configuration is ready")
        ->check(CLI::NonNegativeNumber);
    std::vector<std::string> statusNames;
    for (int i = 0; i <= static_cast<int>(kLastDependencyStatus); ++i)
        statusNames.emplace_back(dependencyStatusName(static_cast<DependencyStatus>(i)));
    app.add_option("--measurement-status", opt.measurementStatus,
                   "What the app-measurement dependency check answers (Available, UnavailableMissing, ...)")
        ->transform(CLI::IsMember(statusNames, CLI::ignore_case));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        return usageError(what);
    }

    for (auto [given, name] :
         {std::pair{!opt.recordFile.empty(), "--record"}, {opt.autoplay, "--autoplay"}, {!opt.ads.empty(), "--ads"}})
        if (given) return usageError(std::string(name) + " is not available yet");

    registerContent();
    if (!opt.scene.empty() && !sceneExists(opt.scene)) return usageError("unknown scene '" + opt.scene + "'");

    std::vector<ScriptAction> script;
    if (!opt.inputFile.empty()) {
        std::ifstream in(opt.inputFile);
        if (!in) return usageError("cannot read input file '" + opt.inputFile + "'");
        std::stringstream ss;
        ss << in.rdbuf();
        std::string error;
        if (!parseScript(ss.str(), opt.inputFile, script, error)) return usageError(error);
    }

    if (opt.dataDir.empty()) opt.dataDir = defaultDataDir();
    std::error_code ec;
    fs::create_directories(opt.dataDir, ec);
    if (!fs::is_directory(opt.dataDir)) return usageError("cannot create data directory '" + opt.dataDir + "'");
    setLogFile(opt.dataDir + "/log.txt");

    setPrefs(openSqlitePrefs(opt.dataDir + "/save.db"));
    // A level started straight from the command line skips the menu, where a fresh install's saved
    // state is first filled in; do it here so that the level sees a player's real starting values.
    if (!opt.scene.empty() && opt.scene != "Splash" && opt.scene != "MainMenu") runFirstRunInitialisation(prefs());
    for (auto& kv : opt.sets) {
        std::string error;
        if (!applySet(kv, error)) return usageError(error);
    }

    if (!opt.headless && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        log::message("No display found, running headless");
        opt.headless = true;
    }
    SdlDevice dev;
    if (opt.memoryMB) dev.setMemoryOverrideMB(*opt.memoryMB);
    setDevice(&dev);

    // A window when there is a display; headless runs draw (offscreen) only when a picture is wanted.
    SdlFrontEnd frontEnd;
    const bool drawing = !opt.headless || !opt.screenshot.empty();
    if (drawing) {
        SdlFrontEnd::Options fo;
        fo.headless = opt.headless;
        fo.cacheDir = opt.dataDir + "/cache/art";
        std::string error;
        if (!frontEnd.open(fo, &error)) {
            std::cerr << "fistfall: cannot open the " << (opt.headless ? "offscreen renderer" : "window") << ": "
                      << error << "\n";
            return 1;
        }
        dev.setScreenSize([&frontEnd](int& w, int& h) {
            w = frontEnd.width();
            h = frontEnd.height();
        });
    }
    // Real sound only with a window; headless runs keep the silent recorder. The clips are made on a
    // worker thread once the first frame is shown (see SdlAudio.h for a clip asked for before then).
    std::unique_ptr<SdlAudio> mixer;
    if (!opt.headless) {
        mixer = std::make_unique<SdlAudio>(SdlAudio::Options{.background = true, .holdBackground = true});
        setAudio(mixer.get());
    }

    const float frameSeconds = 1.0f / 60.0f;
    World world;
    world.seed(opt.seed);
    ScriptPlayer scriptPlayer(std::move(script));
    // Analytics: local services writing <data-dir>/analytics/*.jsonl, timed by the world's clock; they
    // must be in place before the first scene creates its managers.
    LocalAnalytics analytics({opt.dataDir, opt.remoteConfigDelay, [&world] { return world.time(); },
                              dependencyStatusFromName(opt.measurementStatus).value_or(DependencyStatus::Available)});
    analytics.install();
    FrameStats stats;

    world.loadScene(opt.scene.empty() ? "Splash" : opt.scene);
    log::message("Started in scene " + world.sceneName());
    long frame = 0;
    while (true) {
        if (opt.frames && frame >= *opt.frames) break;
        if (opt.seconds && world.time() + 1e-9 >= *opt.seconds) break;
        if (device().quitRequested()) break;
        if (drawing && !frontEnd.pumpEvents(world)) break;
        scriptPlayer.apply(world, frameSeconds);
        auto t0 = std::chrono::steady_clock::now();
        world.step(frameSeconds);
        auto t1 = std::chrono::steady_clock::now();
        stats.add(std::chrono::duration<double, std::milli>(t1 - t0).count());
        input::endFrame();
        ++frame;
        if (!opt.headless) {
            frontEnd.draw(world);
            if (frame == 1) {
                double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart).count();
                log::message("First frame drawn " + std::to_string(static_cast<int>(ms + 0.5)) + " ms after start");
                if (mixer) mixer->holdBackground(false);
            }
            paceFrame(60);
        }
        if (opt.headless && !opt.frames && !opt.seconds && !device().quitRequested() && frame >= 60 * 60 * 60)
            break;  // an unattended headless run ends after an hour of game time
    }

    if (!opt.screenshot.empty()) {
        frontEnd.draw(world);
        std::string error;
        if (!frontEnd.screenshot(opt.screenshot, &error)) {
            std::cerr << "fistfall: cannot write screenshot '" << opt.screenshot << "': " << error << "\n";
            return 1;
        }
    }
    if (opt.dumpState) std::cout << dumpState() << "\n";
    if (opt.dumpScene) std::cout << dumpScene(world) << "\n";
    if (opt.bench) std::cout << stats.report(world.sceneName()) << "\n";
    world.clear();
    setAudio(nullptr);
    setDevice(nullptr);
    frontEnd.close();
    setPrefs(nullptr);
    return 0;
}
