// The map loader's two fuzz targets: a whole map file as bytes, and one of the shipped maps with its
// structure kept and its values made hostile. A map that loads and passes the check is also built into
// a world and played for a few frames, as a scene load would.
#include "tests/fuzz/MapFuzzTargets.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/MapScene.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/maps.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "progress/SaveKeys.h"

namespace ff::fuzz {

namespace {

using nlohmann::json;

struct QuietMapLog {
    QuietMapLog() {
        setLogSink([](std::string_view) {});
    }
    ~QuietMapLog() { setLogSink(nullptr); }
};

void readyOnce() {
    static const bool ready = [] {
        registerContent();
        setPrefs(makeMemoryPrefs());
        runFirstRunInitialisation(prefs());
        return true;
    }();
    (void)ready;
}

constexpr size_t kMaxPlayedObjects = 2000;
// Numbers and arrays an edited map may hold: thousands of objects, tens of times a level.
constexpr size_t kMaxValues = 100000;
// Edits an input may make: each structural one walks the whole document again.
constexpr size_t kMaxEdits = 16;

// Parse, check and (when it passes) build and play a few frames.
void loadAndPlay(std::string_view text) {
    readyOnce();
    maps::MapData map;
    std::string error;
    if (!maps::parseMap(text, "fuzz.tmj", map, error) || !checkMap(map, error)) return;
    size_t objects = 0;
    for (const maps::MapLayer& l : map.layers) objects += l.objects.size();
    World world;
    buildMapScene(world, map);
    world.flush();
    // Played only at a level's size: a hundred thousand enemies fighting is slow, not wrong.
    if (objects <= kMaxPlayedObjects) world.stepSeconds(0.1f, 1.0f / 60.0f);
    world.clear();
    std::string ignored;
    while (maps::takeMapError(ignored)) {}
}

// The numbers a careless or hostile editor writes: limits of every width, a float's overflow (read
// as a float it is infinity, and infinity less infinity is NaN), signs, nothing at all.
const double kHostile[] = {0,
                           -0.0,
                           -1,
                           1,
                           0.5,
                           -0.5,
                           1e-320,
                           1e7,
                           -1e7,
                           1e7 + 1,
                           1e9,
                           -1e9,
                           1e19,
                           -1e19,
                           1e39,
                           -1e39,
                           1e308,
                           -1e308,
                           2147483647.0,
                           2147483648.0,
                           -2147483648.0,
                           -2147483649.0,
                           4294967296.0,
                           9007199254740993.0,
                           65536,
                           268435455,
                           268435456,
                           100000,
                           100001};

// Every number, array and object in the document, found once, in document order.
void collect(json& j, std::vector<json*>& numbers, std::vector<json*>& arrays) {
    if (j.is_number()) numbers.push_back(&j);
    if (j.is_array()) arrays.push_back(&j);
    if (j.is_structured())
        for (auto& child : j) collect(child, numbers, arrays);
}

const std::vector<json>& shippedMaps() {
    static const std::vector<json> maps = [] {
        std::vector<json> out;
        // Level1 and the fight scene first, so the seeds' first bytes keep naming them.
        std::vector<std::string> names = {levelKey(keys::kFirstLevel), "FightTest"};
        for (int n = keys::kFirstLevel + 1; n <= keys::kLastLevel; ++n) names.push_back(levelKey(n));
        for (int n = keys::kFirstBossLevel; n <= keys::kLastBossLevel; ++n) names.push_back(bossLevelKey(n));
        for (const std::string& name : names) {
            std::string text;
            if (files::readData(maps::dataMapPath(name), text)) out.push_back(json::parse(text, nullptr, false));
        }
        return out;
    }();
    return maps;
}

}  // namespace

int mapFile(const uint8_t* data, size_t size) {
    QuietMapLog quiet;
    loadAndPlay({reinterpret_cast<const char*>(data), size});
    return 0;
}

// The input is a list of edits, 4 bytes each: which map (first byte of the input), then per edit an
// operation, a 16-bit place and a value index. Numbers are replaced by hostile ones, arrays grown by
// copies of their last element (up to giant object counts) or emptied, values turned into another type.
int mapValues(const uint8_t* data, size_t size) {
    QuietMapLog quiet;
    const std::vector<json>& maps = shippedMaps();
    if (maps.empty() || size < 1) return 0;
    json doc = maps[data[0] % maps.size()];
    std::vector<json*> numbers, arrays;
    collect(doc, numbers, arrays);
    for (size_t at = 1; at + 4 <= size && at < 1 + 4 * kMaxEdits; at += 4) {
        const uint8_t op = data[at] % 5;
        const size_t place = size_t(data[at + 1]) | size_t(data[at + 2]) << 8;
        const uint8_t value = data[at + 3];
        if (op <= 1 && !numbers.empty()) {
            json& n = *numbers[place % numbers.size()];
            const double v = kHostile[value % std::size(kHostile)];
            // Whole numbers as integers too, as Tiled writes them: both paths of the reader.
            if (op == 1 && std::fabs(v) < 9.2e18 && v == std::floor(v))
                n = static_cast<int64_t>(v);
            else
                n = v;
        } else if (op == 2 && !arrays.empty()) {
            json& a = *arrays[place % arrays.size()];
            if (!a.empty()) {
                // Grows only this array's copy: pointers into it are not used again. The copies stay within
                // a budget of values, or a few edits that copy copies would grow the document without end.
                const json last = a.back();
                std::vector<json*> inLast, arraysInLast;
                json probe = last;
                collect(probe, inLast, arraysInLast);
                const size_t each = inLast.size() + arraysInLast.size() + 1;
                const size_t budget = kMaxValues > numbers.size() + arrays.size()
                                          ? (kMaxValues - numbers.size() - arrays.size()) / each
                                          : 0;
                const size_t copies = std::min(budget, value < 128 ? size_t(value) : size_t(value - 127) * 1000);
                for (size_t i = 0; i < copies; ++i) a.push_back(last);
                numbers.clear();
                arrays.clear();
                collect(doc, numbers, arrays);
            }
        } else if (op == 3 && !arrays.empty()) {
            arrays[place % arrays.size()]->clear();
            numbers.clear();
            arrays.clear();
            collect(doc, numbers, arrays);
        } else if (op == 4 && !numbers.empty()) {
            json& n = *numbers[place % numbers.size()];
            const json others[] = {json(), json(true), json("1"), json::array(), json::object()};
            n = others[value % std::size(others)];
            numbers.clear();
            arrays.clear();
            collect(doc, numbers, arrays);
        }
    }
    loadAndPlay(doc.dump());
    return 0;
}

}  // namespace ff::fuzz
