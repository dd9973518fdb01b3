// Remote configuration of the local game-analytics service: read from remote-config.json at initialise,
// ready only after the set delay on the service's clock, never ready without a usable file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "AnalyticsTestSupport.h"
#include "engine/services/LocalAnalyticsGame.h"

namespace ff::test {
namespace {

using ::testing::HasSubstr;

// Places a remote-config.json in the test's folder, initialises the local game service and asks it
// for readiness and values. Time comes from a clock member that the tests set by hand, so delays
// are checked without sleeping. The file has to be written before initialize, which is when it is
// read. Until the service is ready, a lookup returns the caller's fallback, so most tests check
// readiness and value together.
class RemoteConfig : public AnalyticsDirTest {
protected:
    // The clock starts well away from 0 so that a delay counted from 0 instead of initialise shows.
    double clock = 100.0;
    // The service gets a lambda that reads the fixture's clock on each call, so assigning to clock
    // moves time for a service that already exists.
    LocalAnalyticsGame make(double delay = 0) {
        return LocalAnalyticsGame({dir.string(), delay, [this] { return clock; }});
    }
};

TEST_F(RemoteConfig, ReadyOnlyOnceTheDelayHasPassedSinceInitialise) {
    writeFile("remote-config.json", R"({"bg": "b"})");
    LocalAnalyticsGame game = make(6.0);
    // Time moves between construction and initialize. A delay counted from construction at 100
    // would end at 106 and make the service ready too early.
    clock = 150.0;
    EXPECT_FALSE(game.remoteConfigReady()) << "not before initialise";
    game.initialize();
    struct Step {
        double at;
        bool ready;
        std::string bg;
    };
    // Initialised at 150 with a delay of 6, the service becomes ready at exactly 156: 155.99 still
    // gives the fallback "a", and 156.0 gives the file's "b".
    const Step steps[] = {
        {150.0, false, "a"}, {153.0, false, "a"}, {155.99, false, "a"}, {156.0, true, "b"}, {400.0, true, "b"}};
    for (const Step& s : steps) {
        clock = s.at;
        EXPECT_EQ(game.remoteConfigReady(), s.ready) << "t=" << s.at;
        EXPECT_EQ(game.remoteConfigValue("bg", "a"), s.bg) << "t=" << s.at;
    }
    EXPECT_TRUE(logged().empty());
}

TEST_F(RemoteConfig, NoDelayByDefaultAndValuesByKeyWithDefault) {
    writeFile("remote-config.json", R"({"bg": "b", "empty": "", "upper": "B", "text": "关卡"})");
    LocalAnalyticsGame game({dir.string()});
    game.initialize();
    ASSERT_TRUE(game.remoteConfigReady());
    struct Case {
        const char* key;
        const char* fallback;
        const char* want;
    };
    // A key that is present with an empty text returns that empty text, not the fallback. Only a
    // missing key falls back.
    const Case cases[] = {{"bg", "a", "b"},      {"upper", "a", "B"}, {"empty", "a", ""},
                          {"missing", "a", "a"}, {"missing", "", ""}, {"text", "a", "关卡"}};
    for (const Case& c : cases) EXPECT_EQ(game.remoteConfigValue(c.key, c.fallback), c.want) << c.key;
}

TEST_F(RemoteConfig, NeverReadyWithoutAFile) {
    LocalAnalyticsGame game = make(0);
    game.initialize();
    // Even a clock far past any delay must not make the service ready when there was no file to
    // read.
    for (double t : {100.0, 1e6}) {
        clock = t;
        EXPECT_FALSE(game.remoteConfigReady());
        EXPECT_EQ(game.remoteConfigValue("bg", "a"), "a");
    }
    EXPECT_TRUE(logged().empty()) << "a missing file is the normal case, not an error";
}

TEST_F(RemoteConfig, AnUnusableFileIsLoggedOnceAndIgnored) {
    std::vector<std::pair<std::string, std::function<void()>>> cases;
    // Some texts are not valid JSON: empty, cut off, unquoted or followed by extra text. The
    // array, the string and null are valid, but they are not objects with fields.
    for (const char* text : {"", "{\"bg\": \"b\"", "{bg: b}", "[\"b\"]", "\"b\"", "null", "{\"bg\": \"b\"} trailing"})
        cases.emplace_back(text, [this, text] { writeFile("remote-config.json", text); });
    cases.emplace_back("a folder", [this] { std::filesystem::create_directory(dir / "remote-config.json"); });
    // 2 << 20 is 2,097,152 characters, so this file is well-formed JSON and is refused for its
    // size alone.
    cases.emplace_back("over a megabyte",
                       [this] { writeFile("remote-config.json", "{\"bg\": \"" + std::string(2 << 20, 'b') + "\"}"); });
    for (const auto& [name, makeFile] : cases) {
        SCOPED_TRACE(name);
        // One case leaves a folder under this name, so remove_all clears either kind before the
        // next is made.
        std::filesystem::remove_all(dir / "remote-config.json");
        makeFile();
        {
            std::lock_guard lock(logMutex);
            logLines.clear();
        }
        LocalAnalyticsGame game = make(0);
        EXPECT_NO_THROW(game.initialize());
        game.initialize();  // a second initialise reads nothing again
        EXPECT_FALSE(game.remoteConfigReady());
        EXPECT_EQ(game.remoteConfigValue("bg", "a"), "a");
        auto log = logged();
        // One line after two initialize calls shows that the second did not report the problem
        // again.
        ASSERT_EQ(log.size(), 1u);
        EXPECT_THAT(log[0], HasSubstr("remote-config.json"));
        // The service still records progression.
        game.progression(Progression::Start, "LevelStart", "Level1");
        std::filesystem::remove(dir / "analytics" / "game.jsonl");
    }
}

TEST_F(RemoteConfig, FieldsThatAreNotTextsAreLoggedAndSkipped) {
    // This field has the right type but is too long at 2000 characters, so it is skipped like the
    // wrongly typed ones.
    const std::string tooLong(2000, 'b');
    writeFile("remote-config.json",
              R"({"bg": 1, "flag": true, "list": ["b"], "none": null, "ok": "yes", "long": ")" + tooLong + "\"}");
    LocalAnalyticsGame game = make(0);
    game.initialize();
    ASSERT_TRUE(game.remoteConfigReady()) << "the good fields still count";
    EXPECT_EQ(game.remoteConfigValue("ok", "no"), "yes");
    for (const char* key : {"bg", "flag", "list", "none", "long"})
        EXPECT_EQ(game.remoteConfigValue(key, "a"), "a") << key;
    auto log = logged();
    // One line for each skipped field: four of the wrong type and one too long. "ok" adds none.
    ASSERT_EQ(log.size(), 5u);
    for (const auto& l : log) EXPECT_EQ(l.find(tooLong), std::string::npos) << "the text is not copied into the log";
    for (const char* key : {"bg", "flag", "list", "none"}) {
        int n = 0;
        // Searching with the quotation marks matches the whole key, so a longer word containing it
        // does not count.
        for (const auto& l : log) n += l.find(std::string("\"") + key + "\"") != std::string::npos;
        EXPECT_EQ(n, 1) << key;
    }
}

TEST_F(RemoteConfig, ProgressionBeforeInitialiseIsDroppedWithOneLogLine) {
    LocalAnalyticsGame game = make(0);
    // Three early calls share one log line, and none of them is kept for later.
    for (int i = 0; i < 3; ++i) game.progression(Progression::Start, "LevelStart", "Level1");
    EXPECT_EQ(logged().size(), 1u);
    game.initialize();
    game.progression(Progression::Complete, "LevelWin", "Level1");
    auto l = lines("game.jsonl");
    // The file holds only initialize and the progression sent after it, so the dropped starts were
    // not written late.
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0]["call"], "initialize");
    EXPECT_EQ(l[1]["name"], "complete");
}

}  // namespace
}  // namespace ff::test
