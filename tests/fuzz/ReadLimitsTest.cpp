// Every reader of a file refuses one past its size cap or nesting a million deep, with one line that
// names the file and the limit, instead of copying it into memory, parsing it or walking it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/ScriptedInput.h"
#include "engine/animation/AnimationController.h"
#include "engine/art/ArtLibrary.h"
#include "engine/files/DataFiles.h"
#include "engine/files/TextLimits.h"
#include "engine/services/LocalAnalyticsGame.h"
#include "platform/log.h"
#include "platform/maps.h"

namespace fs = std::filesystem;

namespace ff {
namespace {

// A million arrays open (left open: closed, it would be past the remote configuration's size cap).
const std::string kDeep(1000000, '[');

struct Reader {
    const char* name;
    const char* file;  // written in a scratch folder
    // Reads the file at path; the reason it gave (its error, or what it logged).
    std::function<std::string(const std::string& dir, const std::string& path)> read;
};

std::string mapReason(const std::string&, const std::string& path) {
    maps::MapData map;
    std::string error;
    EXPECT_FALSE(maps::loadMap(path, map, error));
    return error;
}

std::string configReason(const std::string& dir, const std::string&) {
    LocalAnalyticsGame::Settings settings;
    settings.dataDir = dir;
    settings.clock = [] { return 0.0; };
    LocalAnalyticsGame service(settings);
    service.initialize();
    EXPECT_EQ(service.remoteConfigValue("bg", "a"), "a");
    return {};
}

std::string animationReason(const std::string&, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(parseAnimationController("big", path, text), nullptr);
    return {};
}

std::string manifestReason(const std::string& dir, const std::string&) {
    ArtLibrary art;
    std::string error;
    EXPECT_FALSE(art.load(dir, &error));
    return error;
}

std::string scriptReason(const std::string&, const std::string& path) {
    std::string text, error;
    if (!files::readCapped(path, kMaxScriptBytes, "scripted input", text, error)) return error;
    std::vector<ScriptAction> actions;
    EXPECT_FALSE(parseScript(text, path, actions, error));
    return error;
}

std::string pictureReason(const std::string& dir, const std::string&) {
    std::string bytes, error;
    // The art library reads each picture with a 2 MB cap.
    EXPECT_FALSE(files::readUnder(dir, "big.svg", bytes, &error, 2u << 20));
    EXPECT_TRUE(bytes.empty());
    return error;
}

const Reader kReaders[] = {
    {"map", "Level9.tmj", mapReason},
    {"remote configuration", "remote-config.json", configReason},
    {"animation data", "enemy.json", animationReason},
    {"art manifest", "manifest.json", manifestReason},
    {"scripted input", "run.txt", scriptReason},
    {"picture", "big.svg", pictureReason},
};

class ReadLimits : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("ff-limits-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        setLogSink([this](std::string_view l) { lines += std::string(l) + "\n"; });
    }
    void TearDown() override {
        setLogSink(nullptr);
        fs::remove_all(dir);
    }
    std::string reasonFor(const Reader& r, const std::string& content) {
        lines.clear();
        const std::string path = (dir / r.file).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
        return r.read(dir.string(), path) + lines;
    }
    fs::path dir;
    std::string lines;
};

TEST_F(ReadLimits, AFilePastItsCapIsRefusedWithItsNameAndTheCap) {
    // 16 MB: over every cap (the largest, scripted input, is 8 MB).
    const std::string huge = "{\"a\": \"" + std::string(16u << 20, 'x') + "\"}";
    for (const Reader& r : kReaders) {
        SCOPED_TRACE(r.name);
        const std::string reason = reasonFor(r, huge);
        EXPECT_NE(reason.find(r.file), std::string::npos) << reason;
        EXPECT_NE(reason.find("-byte cap"), std::string::npos) << reason;
        // One short line: the value itself is never quoted.
        EXPECT_LT(reason.size(), 400u) << reason.substr(0, 400);
    }
}

TEST_F(ReadLimits, JsonNestedAMillionDeepIsRefusedNotWalked) {
    for (const Reader& r : kReaders) {
        if (std::string(r.file).ends_with(".txt") || std::string(r.file).ends_with(".svg")) continue;
        SCOPED_TRACE(r.name);
        const std::string reason = reasonFor(r, kDeep);
        EXPECT_NE(reason.find("deeper than 64"), std::string::npos) << reason.substr(0, 400);
    }
}

TEST(JsonNesting, CountsBracketsOutsideStringsOnly) {
    EXPECT_TRUE(files::jsonNestingWithin("{\"a\": [[1], {\"b\": 2}]}", 3));
    EXPECT_FALSE(files::jsonNestingWithin("[[[[1]]]]", 3));
    // Brackets inside strings, escaped quotes included, do not nest.
    EXPECT_TRUE(files::jsonNestingWithin("[\"[[[[\\\"[[[[\"]", 1));
    // Closing more than was opened does not buy depth later.
    EXPECT_FALSE(files::jsonNestingWithin("]]]][[[[", 3));
}

}  // namespace
}  // namespace ff
