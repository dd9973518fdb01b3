// What the local services write: one parseable, flushed JSON object a line with the agreed fields, and a
// failure to write that is logged once and never reaches the game.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string_view>
#include <thread>

#include "AnalyticsTestSupport.h"
#include "engine/services/LocalAnalytics.h"

namespace ff::test {
namespace {

using nlohmann::json;
using ::testing::HasSubstr;

// Drives the local services through their interfaces, then reads their files back from disk and
// compares the parsed lines with the calls made. Most checks use the fixture's parsed lines, while
// a stricter helper reads the raw text again to check field order and time format. Later tests
// reopen a file, send broken text, write from several threads and block the path. Log lines are
// checked too, since a normal run must leave none and a blocked one exactly one.
class JsonLines : public AnalyticsDirTest {};

// A UTC time to the millisecond, as "2026-01-31T23:59:59.123Z" ('d' stands for a digit).
bool isIsoTime(std::string_view s) {
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd.dddZ";
    // The lengths must agree first, because the loop uses one index for both texts. The shape has
    // 24 characters.
    if (s.size() != shape.size()) return false;
    // A 'd' position takes any digit and the others must match exactly. The cast is needed because
    // isdigit is undefined for negative char values.
    for (size_t i = 0; i < s.size(); ++i)
        if (shape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(s[i])) : s[i] != shape[i]) return false;
    return true;
}

// Every line: the five fields, in order, with a UTC time a person can read.
void expectWellFormed(const std::string& path, const std::string& service) {
    std::ifstream in(path);
    std::string text;
    int n = 0;
    while (std::getline(in, text)) {
        ++n;
        // ordered_json keeps the fields as written, while plain json sorts its keys and would hide
        // a wrong order. With exceptions off, a bad line gives a discarded value, which the
        // is_object check turns into a failure.
        auto j = nlohmann::ordered_json::parse(text, nullptr, false);
        ASSERT_TRUE(j.is_object()) << text;
        std::vector<std::string> keys;
        for (const auto& [k, v] : j.items()) keys.push_back(k);
        EXPECT_EQ(keys, (std::vector<std::string>{"time", "service", "call", "name", "params"})) << text;
        ASSERT_TRUE(j["time"].is_string()) << text;
        EXPECT_TRUE(isIsoTime(j["time"].get<std::string>())) << text;
        EXPECT_EQ(j["service"], service) << text;
        EXPECT_TRUE(j["params"].is_object()) << text;
    }
    // A missing or empty file would skip the loop and pass unnoticed without this count.
    EXPECT_GT(n, 0) << path;
}

TEST_F(JsonLines, EachServiceWritesWhatItReceivesReadableWhileRunning) {
    LocalAnalytics local({dir.string()});
    local.install();

    gameAnalytics().initialize();
    gameAnalytics().progression(Progression::Start, "LevelStart", "Level3");
    gameAnalytics().progression(Progression::Fail, "LevelLose", "Level3");
    gameAnalytics().progression(Progression::Complete, "LevelWin", "关卡 3");

    appMeasurement().setCollectionEnabled(true);
    appMeasurement().setUserProperty(kUserPropertySignUpMethod, "Google");
    appMeasurement().logEvent("ad_impression", {{"ad_platform", "AppLovin"},
                                                {"ad_source", "AdMob"},
                                                {"ad_unit_name", "unit-7"},
                                                {"ad_format", "REWARDED"},
                                                {"value", 0.0125},
                                                {"currency", "USD"},
                                                {"count", int64_t{3}}});

    appMetrics().reportEvent("FirstTimeEvent", {{"MainMenu", "AMAnalytics"}});
    appMetrics().sendEventsBuffer();
    appMetrics().reportEvent("ADS", {{"Rewarded", "ADMOB"}});
    appMetrics().sendEventsBuffer();
    appMetrics().reportEvent("Bare");
    appMetrics().resumeSession();

    // Read while the services are alive: each line is flushed as it is written.
    auto game = lines("game.jsonl");
    // One initialize and three progressions. The loop below reads from i + 1 to step over the
    // initialize line.
    ASSERT_EQ(game.size(), 4u);
    EXPECT_EQ(game[0]["call"], "initialize");
    struct Want {
        const char* name;
        const char* first;
        const char* second;
    };
    const Want want[] = {
        {"start", "LevelStart", "Level3"}, {"fail", "LevelLose", "Level3"}, {"complete", "LevelWin", "关卡 3"}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game[i + 1]["call"], "progression");
        EXPECT_EQ(game[i + 1]["name"], want[i].name);
        EXPECT_EQ(game[i + 1]["params"], (json{{"first", want[i].first}, {"second", want[i].second}}));
    }

    auto m = lines("measurement.jsonl");
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0]["call"], "setCollectionEnabled");
    EXPECT_EQ(m[0]["params"], (json{{"enabled", true}}));
    EXPECT_EQ(m[1]["call"], "setUserProperty");
    EXPECT_EQ(m[1]["name"], "sign_up_method");
    EXPECT_EQ(m[1]["params"], (json{{"value", "Google"}}));
    EXPECT_EQ(m[2]["name"], "ad_impression");
    const json& p = m[2]["params"];
    // The number types must survive the trip: 0.0125 comes back as a float and 3 as an integer,
    // neither of them as text.
    EXPECT_TRUE(p["value"].is_number_float());
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.0125);
    EXPECT_TRUE(p["count"].is_number_integer());
    EXPECT_EQ(p["currency"], "USD");
    EXPECT_EQ(p["ad_source"], "AdMob");
    // Parameters keep the order the game gave them.
    std::ifstream raw(dir / "analytics" / "measurement.jsonl");
    // The file is read again as raw text because the parsed lines above have their keys sorted.
    // The ad event is the third line, after the collection switch and the user property.
    std::string l0, l1, l2;
    std::getline(raw, l0), std::getline(raw, l1), std::getline(raw, l2);
    auto ordered = nlohmann::ordered_json::parse(l2);
    std::vector<std::string> order;
    for (const auto& [k, v] : ordered["params"].items()) order.push_back(k);
    EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                               "currency", "count"}));

    auto metrics = lines("metrics.jsonl");
    std::vector<std::string> calls;
    // Call and name are joined with a space, so a call without a name ends in one, as in
    // "sendEventsBuffer ". The name field must still be there as a text.
    for (const auto& j : metrics) calls.push_back(j["call"].get<std::string>() + " " + j["name"].get<std::string>());
    EXPECT_EQ(calls, (std::vector<std::string>{"reportEvent FirstTimeEvent", "sendEventsBuffer ", "reportEvent ADS",
                                               "sendEventsBuffer ", "reportEvent Bare", "resumeSession "}));
    EXPECT_EQ(metrics[0]["params"], (json{{"MainMenu", "AMAnalytics"}}));
    // A report without parameters writes an empty object, not null.
    EXPECT_EQ(metrics[4]["params"], json::object());

    expectWellFormed(local.game().logPath(), "game");
    expectWellFormed(local.measurement().logPath(), "measurement");
    expectWellFormed(local.metrics().logPath(), "metrics");
    EXPECT_TRUE(logged().empty());
}

TEST_F(JsonLines, ANewRunAppendsToTheFilesOfTheLastOne) {
    for (int run = 0; run < 2; ++run) {
        // The service is destroyed at the end of each pass, so the second pass opens a file that
        // already holds a line. Truncating it would leave one line, not two.
        LocalAnalyticsMetrics metrics(dir.string());
        metrics.reportEvent("LevelStart", {{"Level1", "AMAnalytics"}});
    }
    EXPECT_EQ(lines("metrics.jsonl").size(), 2u);
}

TEST_F(JsonLines, BadUtf8FromTheGameIsReplacedNotThrown) {
    LocalAnalyticsMetrics metrics(dir.string());
    // Each text is broken differently: \xff never occurs in UTF-8, \xc3 lacks its second byte, and
    // \x80 is a continuation byte with nothing before it. The JSON library throws on such text by
    // default when it writes.
    EXPECT_NO_THROW(metrics.reportEvent("Level\xff", {{"k\xc3", "v\x80"}}));
    auto l = lines("metrics.jsonl");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_THAT(l[0]["name"].get<std::string>(), HasSubstr("Level"));
    EXPECT_TRUE(logged().empty());
}

TEST_F(JsonLines, LinesFromManyThreadsStayWhole) {
    LocalAnalyticsMeasurement m({dir.string()});
    // Four threads with 200 events each must give 800 lines.
    constexpr int kThreads = 4, kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&m, t] {
            // The 300-character padding makes each line long, so writes that mixed would show up
            // as broken JSON or a wrong length.
            for (int i = 0; i < kEach; ++i) m.logEvent("e", {{"thread", int64_t{t}}, {"pad", std::string(300, 'x')}});
        });
    for (auto& t : threads) t.join();
    auto l = lines("measurement.jsonl");
    EXPECT_EQ(l.size(), size_t{kThreads * kEach});
    for (const auto& j : l) ASSERT_EQ(j["params"]["pad"].get<std::string>().size(), 300u);
}

// Ways the analytics folder or file can be unwritable.
struct Blocker {
    const char* what;
    // Receives an empty scratch folder, puts the obstacle in it and sets dataDir to the folder the
    // service is to be given. The entries capture nothing, so a plain function pointer can hold
    // them.
    void (*make)(const std::filesystem::path& dir, std::filesystem::path& dataDir);
};

const Blocker kBlockers[] = {
    {"data folder is a file",
     [](const std::filesystem::path& dir, std::filesystem::path& dataDir) {
         // The service is pointed at a regular file, and no analytics folder can be created
         // beneath one.
         dataDir = dir / "plain-file";
         std::ofstream(dataDir) << "x";
     }},
    {"analytics folder is a file",
     [](const std::filesystem::path& dir, std::filesystem::path& dataDir) {
         dataDir = dir;
         std::ofstream(dir / "analytics") << "x";
     }},
    {"log file is a folder",
     [](const std::filesystem::path& dir, std::filesystem::path& dataDir) {
         dataDir = dir;
         // A folder with the log file's own name cannot be opened for writing.
         std::filesystem::create_directories(dir / "analytics" / "metrics.jsonl");
     }},
    {"disk full",
     [](const std::filesystem::path& dir, std::filesystem::path& dataDir) {
         dataDir = dir;
         std::filesystem::create_directories(dir / "analytics");
         // On Linux /dev/full opens normally but fails each write with "no space left", so this
         // case fails on writing, not on opening.
         std::filesystem::create_symlink("/dev/full", dir / "analytics" / "metrics.jsonl");
     }},
};

TEST_F(JsonLines, AWriteFailureIsLoggedOnceAndNeverReachesTheGame) {
    for (const Blocker& b : kBlockers) {
        SCOPED_TRACE(b.what);
        std::filesystem::path sub = dir / "case";
        std::filesystem::remove_all(sub);
        std::filesystem::create_directories(sub);
        std::filesystem::path dataDir;
        b.make(sub, dataDir);
        // Systems without /dev/full cannot produce this failure, so the case is skipped there.
        if (std::string(b.what) == "disk full" && !std::filesystem::exists("/dev/full")) continue;
        {
            // The log sink appends under the same mutex. Clearing here makes the count below
            // belong to this case alone.
            std::lock_guard lock(logMutex);
            logLines.clear();
        }

        LocalAnalyticsMetrics metrics(dataDir.string());
        // Five rounds of two calls give ten attempts to write, yet the log may hold only one line.
        for (int i = 0; i < 5; ++i) {
            EXPECT_NO_THROW(metrics.reportEvent("LevelStart", {{"Level1", "AMAnalytics"}}));
            EXPECT_NO_THROW(metrics.sendEventsBuffer());
        }
        auto log = logged();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_THAT(log[0], HasSubstr("metrics.jsonl"));
    }
}

}  // namespace
}  // namespace ff::test
