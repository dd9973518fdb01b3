// The desktop device: addresses are opened only for the game's schemes and always as one argument of
// xdg-open (the spawner is replaced, so no browser starts); memory, screen size and quality levels.
#include <gtest/gtest.h>

#include "engine/services/SdlDevice.h"
#include "platform/log.h"

namespace ff::test {
namespace {

// Runs the device against a recording spawner and a captured log, so each test can check what
// would have been started and what was reported. The setup installs both hooks before a test body
// runs, and they append to the fixture's own lists. Tests that call for a different outcome swap
// the spawner or switch the device to headless first. One plain test goes past the fixture and
// starts real processes.
class DeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
        // Returning true stands for a successful start, so a false result from the device in these
        // tests means that it refused the address itself.
        device.setSpawner([this](const std::vector<std::string>& argv) {
            spawned.push_back(argv);
            return true;
        });
    }
    // The sink holds a pointer to this fixture but lives outside it, so it must be removed before
    // the fixture is destroyed.
    void TearDown() override { setLogSink(nullptr); }
    SdlDevice device;
    std::vector<std::vector<std::string>> spawned;
    std::vector<std::string> logLines;
};

// The scheme must match exactly from the first character: a leading space or capital letters are
// enough for a refusal.
TEST_F(DeviceTest, OnlyHttpsAndMarketAddressesAreOpened) {
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://fistfall.example/policy.php", true},
        {"market://details?id=com.fistfall.game", true},
        {"file:///etc/passwd", false},
        {"http://fistfall.example/", false},
        {"javascript:alert(1)", false},
        {" https://x", false},  // not normalised into something allowed
        {"HTTPS://x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Both lists are emptied for each address, so the counts below belong to that address
        // alone.
        spawned.clear();
        logLines.clear();
        EXPECT_EQ(device.openURL(c.url), c.opened) << c.url;
        EXPECT_EQ(spawned.size(), c.opened ? 1u : 0u) << c.url;
        if (!c.opened) {
            EXPECT_EQ(logLines.size(), 1u) << c.url;
        }
    }
}

TEST_F(DeviceTest, AnAddressIsOneArgumentWhateverItHolds) {
    // It begins with an allowed scheme, so it passes the check, and the rest is full of characters
    // a shell would act on. The expected command still has exactly two elements, with the address
    // unchanged in the second.
    const std::string nasty = "https://x; rm -rf / && echo $(id) `id` | cat > /tmp/owned";
    ASSERT_TRUE(device.openURL(nasty));
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", nasty}));
    EXPECT_EQ(SdlDevice::openCommand(nasty), spawned[0]);
}

TEST_F(DeviceTest, AHeadlessRunStartsNoProgramAndLogsTheAddress) {
    // The recording spawner stays installed and would report success, so the empty list shows that
    // headless mode returns before reaching it.
    device.setHeadless(true);
    EXPECT_FALSE(device.openURL("https://fistfall.example/policy.php"));
    EXPECT_TRUE(spawned.empty());
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("https://fistfall.example/policy.php"), std::string::npos) << logLines[0];
}

TEST_F(DeviceTest, AFailedStartIsReportedNotThrown) {
    // This replaces the recorder, so the test judges by the result and the single log line, not by
    // the list.
    device.setSpawner([](const std::vector<std::string>&) { return false; });
    EXPECT_FALSE(device.openURL("https://x"));
    EXPECT_EQ(logLines.size(), 1u);
}

// The first call needs a "true" program on the path, which ignores its argument. A missing file
// and an empty command both have to come back as false.
TEST(DeviceSpawnTest, SpawnStartsProgramsOnThePathAndReportsMissingOnes) {
    EXPECT_TRUE(SdlDevice::spawnDetached({"true", "a; false"}));
    EXPECT_FALSE(SdlDevice::spawnDetached({"/nonexistent/program"}));
    EXPECT_FALSE(SdlDevice::spawnDetached({}));
}

TEST_F(DeviceTest, MemoryScreenQualityAndClock) {
    int real = device.systemMemoryMB();
    EXPECT_GT(real, 64);
    device.setMemoryOverrideMB(1024);
    EXPECT_EQ(device.systemMemoryMB(), 1024);
    // Zero removes the override, and the real reading comes back.
    device.setMemoryOverrideMB(0);
    EXPECT_EQ(device.systemMemoryMB(), real);

    EXPECT_EQ(device.screenWidth(), 1280);
    device.setScreenSize([](int& w, int& h) { w = 800, h = 480; });
    EXPECT_EQ(device.screenWidth(), 800);
    EXPECT_EQ(device.screenHeight(), 480);

    ASSERT_EQ(device.qualityNames().size(), 3u);
    device.setQualityLevel(0);
    EXPECT_EQ(device.qualityLevel(), 0);
    // Three levels exist, numbered 0 to 2, so 7 is out of range and level 0 set above must
    // survive.
    device.setQualityLevel(7);  // no such level: kept, and said so
    EXPECT_EQ(device.qualityLevel(), 0);
    EXPECT_FALSE(logLines.empty());

    EXPECT_GT(device.unixTimeSeconds(), 1700000000);
    EXPECT_FALSE(device.quitRequested());
    // Quitting only records a request, which is why the test can carry on and read it.
    device.quit();
    EXPECT_TRUE(device.quitRequested());
}

}  // namespace
}  // namespace ff::test
