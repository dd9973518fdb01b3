// The SDK key and the ad unit identifiers are scene data handed to the networks only: a run with
// unique ones planted, through every kind of ad, leaves the key in no file the game writes and the
// unit identifiers in no log line. And the simulated networks open no socket.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/services/LocalAnalytics.h"
#include "tests/ads/AdsFixture.h"

namespace ff::test {

namespace fs = std::filesystem;

namespace {

// Counts this process's open sockets through Linux's /proc: each entry in the descriptor folder is
// a link, and one reading like "socket:[123]" counts while "/dev/null" does not.
int openSockets() {
    int n = 0;
    for (auto& e : fs::directory_iterator("/proc/self/fd")) {
        // The error code keeps a descriptor that closes during the walk from throwing; it is
        // skipped.
        std::error_code ec;
        fs::path target = fs::read_symlink(e.path(), ec);
        if (!ec && target.string().rfind("socket:", 0) == 0) ++n;
    }
    return n;
}

// Reads the whole file as raw bytes; one that cannot be opened gives an empty string.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

class KeyCanaryTest : public AdsFixture {};

TEST_F(KeyCanaryTest, KeysAndUnitIdsReachTheNetworksAndNoFile) {
    // The process id makes the planted strings unique to this run, so a match cannot come from
    // fixed text, and gives concurrent runs separate folders.
    const std::string tag = "c4n4ry" + std::to_string(getpid());
    const std::string key = "sdk-" + tag;
    // Some names contain others: a line holding the "pbanner-" unit also matches the "banner-"
    // one, and the scan below holds both to the same rule.
    const std::vector<std::string> units = {"banner-" + tag,  "inter-" + tag,   "rewarded-" + tag,
                                            "mrec-" + tag,    "pbanner-" + tag, "pinter-" + tag,
                                            "preward-" + tag, "open-" + tag,    "big-" + tag};
    fs::path dir = fs::temp_directory_path() / ("ff-canary-" + tag);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const int socketsBefore = openSockets();
    {
        LocalAnalytics analytics({dir.string(), 0, [this] { return world->time(); }, DependencyStatus::Available});
        analytics.install();
        // The log sits in the scanned folder, so the final walk covers it too.
        setLogFile((dir / "log.txt").string());
        ads->settings().servingNetworks = {"AdMob"};  // every impression pays, so revenue is reported
        prefs().setInt("AppOpenFirstTime", 1);

        addMetrics();
        Object& o = world->createObject("AdsManager");
        auto& m = o.add<AdsManager>();
        // The planted values go in before the flush and the first frames.
        m.maxSdkKey = key;
        m.BannerAdUnitId_Android = units[0];
        m.InterstitialAdUnitId_Android = units[1];
        m.RewardedAdUnitId_Android = units[2];
        m.MRecAdUnitId = units[3];
        Object& services = world->createObject("AdServices");
        auto& primary = services.add<AdmobIntilization>();
        primary.bannerID = units[4];
        primary.interstitialID = units[5];
        primary.rewardID = units[6];
        services.add<AppOpen_Code>().AppOpenId = units[7];
        services.add<InternetConnectivity>();
        auto& big = services.add<BigBanner>();
        big.bannerID = units[8];
        world->flush();

        run(3);
        // Without this, a key that never arrived would also be absent from every file, and the
        // test would pass for nothing.
        ASSERT_EQ(ads->mediation().sdkKey(), key) << "the key reaches the network";
        big.RequestBanner();
        big.bannerBigBannerShow();
        m.InitializeInterstitialAds();
        m.RequestInter();
        run(8);  // the app-open ad shows and closes
        m.ShowBanner();
        m.ShowRewardedAd([](bool) {});
        run(8);
        for (int i = 0; i < 5; ++i) m.ShowInterstitial();
        run(8);
        primary.ShowRewardAd();
        run(8);
        setLogFile("");
        world->clear();
    }
    EXPECT_EQ(openSockets(), socketsBefore);

    int files = 0, impressions = 0;
    for (auto& e : fs::recursive_directory_iterator(dir)) {
        if (!e.is_regular_file()) continue;
        ++files;
        std::string text = slurp(e.path());
        // The key has no permitted place, so the whole text is searched.
        EXPECT_EQ(text.find(key), std::string::npos) << e.path();
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // An "ad_impression" line counts only outside log.txt; the same line in the log is
            // false here, so a unit in it fails below.
            bool revenue = line.find("ad_impression") != std::string::npos && e.path().filename() != "log.txt";
            impressions += revenue;
            for (auto& unit : units) {
                if (line.find(unit) == std::string::npos) continue;
                // A unit may appear only in a revenue line that also has the "ad_unit_name" field.
                EXPECT_TRUE(revenue && line.find("\"ad_unit_name\"") != std::string::npos)
                    << "unit " << unit << " in " << e.path() << ": " << line;
            }
        }
    }
    EXPECT_GE(files, 2) << "the log and the analytics files";
    // Zero would mean no revenue line was scanned, leaving the exception above untried.
    EXPECT_GT(impressions, 0) << "the revenue report, the one place a unit's name belongs";
    fs::remove_all(dir);
}

}  // namespace ff::test
