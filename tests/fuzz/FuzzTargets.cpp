#include "tests/fuzz/FuzzTargets.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "content/ScriptedInput.h"
#include "engine/animation/AnimationController.h"
#include "engine/art/ArtLibrary.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/services/LocalAnalyticsGame.h"
#include "platform/log.h"
#include "tests/fuzz/MapFuzzTargets.h"

namespace ff::fuzz {

namespace fs = std::filesystem;

namespace {

// The readers log what they reject; a fuzzer feeds millions of rejects, so the log is silenced.
struct QuietLog {
    QuietLog() {
        setLogSink([](std::string_view) {});
    }
    ~QuietLog() { setLogSink(nullptr); }
};

// One scratch folder per process, emptied for every input (the file readers take paths) and removed at exit.
struct ScratchDir {
    fs::path path;
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& scratch() {
    static const ScratchDir dir{[] {
        // Memory-backed when the machine has it: the save store syncs every write.
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        fs::path d = base / ("fistfall-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(d);
        return d;
    }()};
    return dir.path;
}

fs::path freshScratch() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratch(), ec)) fs::remove_all(entry.path(), ec);
    return scratch();
}

void writeFile(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string_view asText(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

int script(const uint8_t* data, size_t size) {
    QuietLog quiet;
    std::vector<ScriptAction> actions;
    std::string error;
    parseScript(std::string(asText(data, size)), "fuzz.txt", actions, error);
    return 0;
}

int animation(const uint8_t* data, size_t size) {
    QuietLog quiet;
    auto controller = parseAnimationController("fuzz", "fuzz.json", asText(data, size));
    if (controller) {
        // Look-ups on whatever parsed must stay in bounds.
        for (const auto& [state, index] : controller->stateIndex) (void)controller->indexOf(state);
    }
    return 0;
}

int artManifest(const uint8_t* data, size_t size) {
    QuietLog quiet;
    fs::path dir = freshScratch();
    writeFile(dir / "manifest.json", data, size);
    ArtLibrary art;
    std::string error;
    if (art.load(dir.string(), &error)) {
        (void)art.sprite("ui/panel");
        (void)art.rig("fighter", 3);
        (void)art.frameAt("world/coin", 1.25);
    }
    return 0;
}

int remoteConfig(const uint8_t* data, size_t size) {
    QuietLog quiet;
    fs::path dir = freshScratch();
    writeFile(dir / "remote-config.json", data, size);
    LocalAnalyticsGame::Settings settings;
    settings.dataDir = dir.string();
    settings.clock = [] { return 0.0; };
    LocalAnalyticsGame service(settings);
    service.initialize();
    (void)service.remoteConfigValue("bg", "a");
    return 0;
}

// A save image: the whole input is save.db, or, behind the magic "FFWAL1" and a 4-byte little-endian
// length, save.db followed by its save.db-wal.
int saveStore(const uint8_t* data, size_t size) {
    QuietLog quiet;
    fs::path dir = freshScratch();
    const std::string_view magic = "FFWAL1";
    size_t dbSize = size;
    const uint8_t* wal = nullptr;
    size_t walSize = 0;
    if (size >= magic.size() + 4 && asText(data, magic.size()) == magic) {
        const uint8_t* p = data + magic.size();
        size_t n = size_t(p[0]) | size_t(p[1]) << 8 | size_t(p[2]) << 16 | size_t(p[3]) << 24;
        data = p + 4;
        size -= magic.size() + 4;
        dbSize = n < size ? n : size;
        wal = data + dbSize;
        walSize = size - dbSize;
    }
    writeFile(dir / "save.db", data, dbSize);
    if (wal) writeFile(dir / "save.db-wal", wal, walSize);
    auto store = SqlitePrefs::open((dir / "save.db").string());
    if (store) {
        // A store that opened must answer and take writes.
        (void)store->getInt("Coin");
        (void)store->entries();
        store->setInt("Coin", store->getInt("Coin") + 1);
    }
    return 0;
}

}  // namespace

const std::vector<Target>& targets() {
    static const std::vector<Target> all = {
        {"script", script},  {"animation", animation}, {"art_manifest", artManifest}, {"remote_config", remoteConfig},
        {"save", saveStore}, {"map", mapFile},         {"map_values", mapValues},
    };
    return all;
}

const Target* target(std::string_view name) {
    for (const Target& t : targets())
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace ff::fuzz
