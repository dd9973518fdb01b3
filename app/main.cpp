// fistfall: the command line; the engine's GameLoop runs the game.
#include <fcntl.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "bot/AutoPlayer.h"
#include "bot/LevelOutcome.h"
#include "content/Content.h"
#include "content/MapPreview.h"
#include "content/MapScene.h"
#include "content/ScriptRecorder.h"
#include "content/ScriptedInput.h"
#include "engine/app/GameLoop.h"
#include "engine/files/TextLimits.h"
#include "engine/frontend/ImguiOverlay.h"
#include "menus/GraphicsQualitySetting.h"
#include "platform/input.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "progress/SaveKeys.h"

using namespace ff;
namespace fs = std::filesystem;

namespace {

// Every run ends within the hour of game time that an unattended headless run is given.
constexpr double kMaxSeconds = 3600;
constexpr long kMaxFrames = 60L * 60 * 60;

// An empty optional means that the option was left out, so --frames 0 reaches the loop as a given
// 0 and not as a missing limit.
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
    bool stateHash = false;
    std::string inputFile;
    std::string mapFile;
    std::string recordFile;
    bool autoplay = false;
    bool untilLevelEnd = false;
    std::string screenshot;
    std::string size;  // "WxH" of the window or the offscreen picture
    std::string ads = "fill";
    std::optional<double> adsLatency;
    std::string adsWatch;
    bool bench = false;
    bool preview = false;
    // Analytics: seconds of game time until the remote configuration is ready; the dependency check's answer.
    double remoteConfigDelay = 0;
    std::string measurementStatus = "Available";
};

// A variable that is set but empty counts as unset. With only HOME=/h the result is
// /h/.local/share/fistfall; with neither variable the folder is relative to the working directory.
std::string defaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/fistfall";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/fistfall";
    return "fistfall-data";
}

int usageError(const std::string& msg) {
    std::cerr << "fistfall: " << msg << "\n";
    return 2;
}

// A number in [lo, hi] (whole when asked), or `words` saying what is allowed. NaN is never in range.
CLI::Validator inRange(double lo, double hi, bool whole, std::string words) {
    // The validator outlives this call, so the lambda copies the bounds and the words. An empty
    // result means accepted.
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            char* end = nullptr;
            errno = 0;
            const double v = std::strtod(text.c_str(), &end);
            // strtod stops at the first character it cannot use, so 12x leaves end on the x and is
            // refused. Empty text also leaves end at the terminator and needs its own test. errno
            // is cleared first because strtod never resets it.
            const bool number = !text.empty() && *end == '\0' && errno != ERANGE;
            // The range test is negated as a whole because both comparisons are false for NaN;
            // testing for below lo or above hi would let it through.
            if (!number || !(v >= lo && v <= hi) || (whole && v != std::floor(v))) return words;
            return {};
        },
        "");
}

// "KEY=VALUE", the value read as the key's type in the key table: a whole number, or a decimal for a
// float key. A decimal for a whole-number key is refused, not rounded.
bool applySet(Prefs& store, const std::string& kv, std::string& error) {
    // The first equals sign splits the text, so later ones stay in the value. =5 has no key and is
    // refused here; Filler= gets past and is refused below for its empty value.
    auto eq = kv.find('=');
    if (eq == std::string::npos || eq == 0) {
        error = "--set wants KEY=VALUE, got '" + kv + "'";
        return false;
    }
    std::string key = kv.substr(0, eq), value = kv.substr(eq + 1);
    std::optional<SaveKey> row = findSaveKey(key);
    if (!row) {
        error = "--set: unknown saved key '" + key + "'";
        return false;
    }
    char* end = nullptr;
    errno = 0;
    if (row->type == SaveType::Float) {
        const float f = std::strtof(value.c_str(), &end);
        if (value.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(f)) {
            error = "--set: " + key + " holds a decimal number, got '" + value + "'";
            return false;
        }
        store.setFloat(key, f);
        return true;
    }
    // long long is wider than the stored type, so 2147483648 is read exactly and then refused by
    // the INT32_MAX test instead of wrapping. 1.5 stops at the point and fails the end test.
    const long long v = std::strtoll(value.c_str(), &end, 10);
    if (value.empty() || *end != '\0' || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
        error = "--set: " + key + " holds a whole number from " + std::to_string(INT32_MIN) + " to " +
                std::to_string(INT32_MAX) + ", got '" + value + "'";
        return false;
    }
    store.setInt(key, static_cast<int32_t>(v));
    return true;
}

// Why a file cannot be written at path, or empty. An existing file is left as it is.
std::string unwritable(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "it is a folder";
    // Asked before the open below, which creates a missing file: only a file that this probe made
    // is removed again. There is no O_TRUNC, so an existing file keeps its content.
    const bool existed = fs::exists(path, ec);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    if (!existed) ::unlink(path.c_str());
    return {};
}

}  // namespace

// Scene name, screenshot path, script, size and record file are checked before loop.start, so a
// mistake there returns 2 without running a frame. After the frames, stop runs, the input listener
// is dropped and the recording is written, in that order.
int main(int argc, char** argv) {
    Options opt;
    CLI::App app{"Fistfall: a side-view brawler. Walk, jump, dash, punch and kick through 31 levels."};
    app.add_flag("--headless", opt.headless, "No window and no audio device (also when there is no display)");
    app.add_option("--data-dir", opt.dataDir, "Saved state, log and analytics folder");
    app.add_option("--scene", opt.scene, "Start in this scene instead of the splash");
    app.add_option("--seconds", opt.seconds, "Stop after this many seconds of game time (at most 3600)")
        ->check(inRange(0, kMaxSeconds, false, "must be a number of seconds from 0 to 3600"));
    app.add_option("--frames", opt.frames, "Stop after this many frames (at most 216000, an hour)")
        ->check(inRange(0, static_cast<double>(kMaxFrames), true, "must be a whole number from 0 to 216000"));
    app.add_option("--seed", opt.seed, "The random seed");
    app.add_option("--memory-mb", opt.memoryMB, "Device memory the game sees, in MB")
        ->check(inRange(1, INT32_MAX, true, "must be a whole number of megabytes, 1 or more"));
    app.add_option("--set", opt.sets,
                   "Write a saved key before start: KEY=VALUE, a whole number (a decimal for Filler)");
    app.add_flag("--dump-state", opt.dumpState, "Print the saved state as one JSON object on exit");
    app.add_flag("--dump-scene", opt.dumpScene, "Print the active objects as one JSON object on exit");
    app.add_flag("--state-hash", opt.stateHash,
                 "Print a hash of the run's state on exit (objects' names, positions, velocities; the save)");
    app.add_option("--input", opt.inputFile, "Scripted input to play (see README)");
    app.add_option("--map", opt.mapFile, "Play this Tiled map as the level (its scene is the file's name)");
    app.add_option("--record", opt.recordFile, "Write the input of this run to a file, in the scripted-input format");
    app.add_flag("--autoplay", opt.autoplay, "The built-in bot plays the level it is in, and the next ones");
    app.add_flag("--until-level-end", opt.untilLevelEnd,
                 "Stop when the level's win or lose panel opens, and print one line: the level, the result, "
                 "game time, kills, coins and frames");
    app.add_option("--screenshot", opt.screenshot, "Write a PNG of the last frame");
    app.add_option("--size", opt.size, "Window or picture size in pixels, WxH (default 1280x720)");
    app.add_option("--ads", opt.ads, "How the simulated ad networks answer")
        ->check(CLI::IsMember({"fill", "nofill", "fail", "offline"}));
    app.add_option("--ads-latency", opt.adsLatency, "Seconds the simulated ad networks take to load an ad")
        ->check(inRange(0, kMaxSeconds, false, "must be a number of seconds from 0 to 3600"));
    app.add_option("--ads-watch", opt.adsWatch,
                   "How full-screen ads end without a player: watched to the end, or closed early")
        ->check(CLI::IsMember({"end", "early"}));
    app.add_flag("--bench", opt.bench, "Print frame-cost statistics on exit");
    app.add_flag("--preview", opt.preview,
                 "Show the whole level map at once, without the interface (with --screenshot: a map preview)");
    // Analytics options.
    app.add_option("--remote-config-delay", opt.remoteConfigDelay,
                   "Seconds of game time until the remote configuration is ready")
        ->check(inRange(0, kMaxSeconds, false, "must be a number of seconds from 0 to 3600"));
    std::vector<std::string> statusNames;
    for (int i = 0; i <= static_cast<int>(kLastDependencyStatus); ++i)
        statusNames.emplace_back(dependencyStatusName(static_cast<DependencyStatus>(i)));
    // transform replaces a match with the list's own spelling: available, typed in small letters,
    // is stored as Available, the form that is looked up by name further down.
    app.add_option("--measurement-status", opt.measurementStatus,
                   "What the app-measurement dependency check answers (Available, UnavailableMissing, ...)")
        ->transform(CLI::IsMember(statusNames, CLI::ignore_case));
    // CallForHelp is itself a ParseError, so it has to be caught first; app.exit then prints the
    // help and gives 0. Other parse errors skip app.exit to get the program's own prefix and the
    // status 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::string what = e.what();
        return usageError(what);
    }

    registerContent();
    if (!opt.mapFile.empty()) {
        // A designer's map from anywhere: its file name is the scene's name, which says what kind of level it is.
        std::string name = std::filesystem::path(opt.mapFile).stem().string();
        // maps/Level7.tmx registers the scene Level7 and starts in it; with --scene given too, the
        // map is registered but the named scene starts. This has to come before sceneExists is
        // asked, or the map's scene would be unknown.
        registerMapScene(name, opt.mapFile);
        if (opt.scene.empty()) opt.scene = name;
    }
    if (!opt.scene.empty() && !sceneExists(opt.scene)) return usageError("unknown scene '" + opt.scene + "'");

    // A missing --data-dir and an empty one both leave dataDir empty, so count tells them apart:
    // the first takes the default folder, the second is refused.
    if (app.count("--data-dir") && opt.dataDir.empty()) return usageError("--data-dir must name a folder, not ''");
    if (!opt.screenshot.empty()) {
        if (std::string why = unwritable(opt.screenshot); !why.empty())
            return usageError("cannot write screenshot '" + opt.screenshot + "': " + why);
    }

    std::vector<ScriptAction> script;
    if (!opt.inputFile.empty()) {
        std::error_code ec;
        if (fs::is_directory(opt.inputFile, ec))
            return usageError("cannot read input file '" + opt.inputFile + "': it is a folder");
        std::string text, error;
        if (!files::readCapped(opt.inputFile, kMaxScriptBytes, "scripted input", text, error))
            return usageError("input file: " + error);
        if (!parseScript(text, opt.inputFile, script, error)) return usageError(error);
    }

    if (opt.dataDir.empty()) opt.dataDir = defaultDataDir();
    GameLoop::Options run;
    run.headless = opt.headless;
    run.dataDir = opt.dataDir;
    // The default goes into run only. opt.scene stays empty, which prepareSave below reads as no
    // level chosen.
    run.scene = opt.scene.empty() ? "Splash" : opt.scene;
    run.seconds = opt.seconds;
    run.frames = opt.frames;
    run.seed = opt.seed;
    run.memoryMB = opt.memoryMB;
    run.screenshot = opt.screenshot;
    if (!opt.size.empty()) {
        char x = 0, extra = 0;
        std::istringstream in(opt.size);
        // 1280x720 leaves nothing for extra to read, while 1280x720p puts p there and is refused,
        // as is 1280X720 for its capital. The stream skips blanks, so 1280 x 720 passes. Each side
        // must be from 16 to 8192.
        if (!(in >> run.width >> x >> run.height) || x != 'x' || (in >> extra) || run.width < 16 || run.height < 16 ||
            run.width > 8192 || run.height > 8192)
            return usageError("--size wants WxH in pixels, got '" + opt.size + "'");
    }
    run.dumpState = opt.dumpState;
    run.dumpScene = opt.dumpScene;
    run.stateHash = opt.stateHash;
    run.bench = opt.bench;
    run.remoteConfigDelay = opt.remoteConfigDelay;
    run.adsMode = opt.ads;
    run.adsLatency = opt.adsLatency;
    run.adsWatch = opt.adsWatch;
    run.measurementStatus = dependencyStatusFromName(opt.measurementStatus).value_or(DependencyStatus::Available);
    run.knownSaveKey = [](std::string_view key) { return isSaveKey(key); };
    run.prepareSave = [&opt](Prefs& store, std::string* error) {
        // A level started straight from the command line skips the menu, where a fresh install's saved
        // state is first filled in; do it here so that the level sees a player's real starting values.
        // Values set here come after it, or the menu's first visit would overwrite them.
        const bool level = !opt.scene.empty() && opt.scene != "Splash" && opt.scene != "MainMenu";
        if (level || !opt.sets.empty()) runFirstRunInitialisation(store);
        if (!opt.sets.empty() && !store.keepsWrites()) {
            *error = "--set: the saved state in '" + opt.dataDir + "' cannot be written (see its log.txt)";
            return false;
        }
        // Pairs are applied in the order given, so the last one wins for a repeated key. A bad
        // pair ends the work with the earlier ones already in the store.
        for (auto& kv : opt.sets)
            if (!applySet(store, kv, *error)) return false;
        return true;
    };
    // The quality switcher in every scene, drawing its buttons in the front end's overlay (F1).
    GraphicsQualitySetting::overlayButton = &ImguiOverlay::button;
    run.prepareWorld = [](World& world) {
        addDebugOverlay(world);
        addSaveFailureNotice(world);
    };
    ScriptPlayer scriptPlayer(std::move(script));
    std::optional<AutoPlayer> bot;
    // The bot accepts offers only when an ad can pay: the networks must fill and the ad must not
    // be closed early. An omitted --ads-watch counts as watched, so plain --autoplay accepts.
    if (opt.autoplay) bot.emplace(AutoPlayer::Options{.acceptOffers = opt.ads == "fill" && opt.adsWatch != "early"});
    ScriptRecorder recorder;
    std::ofstream recordOut;
    if (!opt.recordFile.empty()) {
        // Opening empties an existing file at once, though the text is written only after the run;
        // a path that cannot be opened ends the program here.
        recordOut.open(opt.recordFile);
        if (!recordOut) return usageError("cannot write record file '" + opt.recordFile + "'");
        input::setListener(&recorder);
    }
    // The recorder opens the frame first, so what the script and the bot send belongs to that
    // frame. The lambda holds references to locals, which must stay declared above loop so that
    // they outlive it.
    run.beforeStep = [&](World& world, float frameSeconds) {
        recorder.beginFrame(world, frameSeconds);
        scriptPlayer.apply(world, frameSeconds);
        if (bot) bot->apply(world, frameSeconds);
        if (opt.preview) frameWholeMap(world, opt.mapFile);
    };

    GameLoop loop(std::move(run));
    std::string error;
    int status = loop.start(&error);
    // stop runs after a failed start too. It gets a stream without a buffer, which discards all
    // output, and its own string, so that the start's error and status are the ones reported
    // below.
    if (status != 0) {
        std::ostream none(nullptr);
        std::string ignored;
        loop.stop(none, &ignored);
    } else {
        LevelOutcome outcome;
        // The run ends when frame returns false or, with --until-level-end, when watch reports the
        // end after a frame. The result line is printed in both cases, and before stop is called,
        // because it reads the world.
        while (loop.frame())
            if (opt.untilLevelEnd && outcome.watch(loop.world())) break;
        if (opt.untilLevelEnd) std::cout << outcome.line(loop.world(), loop.frameCount()) << "\n";
        status = loop.stop(std::cout, &error);
    }
    // recorder is a local, so the input layer must drop its address before main returns. This also
    // runs after a failed start.
    input::setListener(nullptr);
    if (recordOut.is_open()) {
        recordOut << recorder.text();
        // The flush brings out a write error, such as a full disk, while it can still be reported.
        // It does not change the exit status.
        if (!recordOut.flush()) std::cerr << "fistfall: cannot write record file '" << opt.recordFile << "'\n";
    }
    if (status == 2) return usageError(error);
    if (status != 0) std::cerr << "fistfall: " << error << "\n";
    return status;
}
