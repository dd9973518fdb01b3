// The SDL2_mixer backend on SDL's own test drivers: "disk" writes the mix to a file we can read back,
// "dummy" mixes into nothing at the device's pace. Each test picks its driver through the environment.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/audio/MixStage.h"
#include "engine/audio/SdlAudio.h"
#include "engine/audio/SoundSynth.h"
#include "platform/log.h"
#include "tests/audio/AudioAnalysis.h"

namespace ff {
namespace {

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    void TearDown() override {
        setLogSink(nullptr);
        if (!diskFile.empty()) std::filesystem::remove(diskFile);
    }
    void useDriver(const char* name) { ::setenv("SDL_AUDIODRIVER", name, 1); }
    // The disk driver writes the device's stream, in real time, to this file.
    void useDisk() {
        diskFile =
            (std::filesystem::temp_directory_path() / ("ff-test-disk-" + std::to_string(::getpid()) + ".raw")).string();
        ::setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
        useDriver("disk");
    }
    static void waitUntilSilent(SdlAudio& a, int id, double maxSeconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
        while (a.channelPlaying(id) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    static void sleepSeconds(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }
    // Peak of the signed 16-bit stream the disk driver wrote (the device format we ask for).
    float diskPeak() const {
        std::ifstream in(diskFile, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        float peak = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            int16_t s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8);
            peak = std::max(peak, std::abs(s / 32768.0f));
        }
        return peak;
    }
    size_t diskBytes() const { return std::filesystem::exists(diskFile) ? std::filesystem::file_size(diskFile) : 0; }

    std::vector<std::string> lines;
    std::string diskFile;
};

TEST_F(SdlAudioTest, DiskDriverCarriesAPlayedClipIntoTheMixAtItsVolume) {
    useDisk();
    const float clipPeak = test::peak(test::channel(*synthClip("coin"), 0));
    {
        SdlAudio a;
        ASSERT_TRUE(a.open());
        EXPECT_EQ(a.driver(), "disk");
        EXPECT_FALSE(a.fellBackToDummy());
        int freq = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_EQ(Mix_QuerySpec(&freq, &format, &channels), 1);
        ASSERT_EQ(format, AUDIO_S16LSB);
        sleepSeconds(0.1);  // a stretch of silence first
        int id = a.playOnce({"coin"}, 0.5f);
        ASSERT_GE(id, 0);
        EXPECT_TRUE(a.channelPlaying(id));
        waitUntilSilent(a, id, 3.0);
        EXPECT_FALSE(a.channelPlaying(id));
        sleepSeconds(0.1);
    }
    EXPECT_GT(diskBytes(), 44100u);  // about half a second of stereo 16-bit
    // A lone clip below the limiter's knee comes through linearly at half volume, through the mix's
    // headroom and makeup gain (resampling may shift the peak a little).
    EXPECT_NEAR(diskPeak(), 0.5f * mix::kChannelHeadroom * mix::kMakeupGain * clipPeak, 0.06f);
}

TEST_F(SdlAudioTest, DiskDriverWritesSilenceWhenNothingPlays) {
    useDisk();
    {
        SdlAudio a;
        ASSERT_TRUE(a.open());
        // The driver's thread writes in real time; on a loaded machine its first buffer can be late.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        do sleepSeconds(0.05);
        while (diskBytes() == 0 && std::chrono::steady_clock::now() < until);
    }
    EXPECT_GT(diskBytes(), 0u);
    EXPECT_EQ(diskPeak(), 0.0f);
}

TEST_F(SdlAudioTest, OneShotsOverlapAndIdsNeverNameALaterSound) {
    useDriver("dummy");
    SdlAudio a(SdlAudio::Options{.channels = 8});
    ASSERT_TRUE(a.open());
    int first = a.playOnce({"victory"}, 1.0f);
    int second = a.playOnce({"victory"}, 1.0f);
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_TRUE(a.channelPlaying(first));
    EXPECT_TRUE(a.channelPlaying(second));
    a.stopChannel(first);
    EXPECT_FALSE(a.channelPlaying(first));
    EXPECT_TRUE(a.channelPlaying(second));

    int third = a.playOnce({"victory"}, 1.0f);  // takes the freed mixer channel
    EXPECT_TRUE(a.channelPlaying(third));
    EXPECT_FALSE(a.channelPlaying(first));  // the old id does not name the new sound
    a.stopChannel(first);                   // and stopping it leaves the new sound alone
    EXPECT_TRUE(a.channelPlaying(third));

    // More sounds than channels: each new one still plays, cutting the oldest one-shot but never a loop.
    int music = a.playOwn({"music_menu"}, 0.5f, true);
    std::vector<int> ids;
    for (int i = 0; i < 12; ++i) ids.push_back(a.playOnce({"explosion"}, 0.2f));
    int playing = 0;
    for (int id : ids) {
        EXPECT_GE(id, 0);
        playing += a.channelPlaying(id);
    }
    EXPECT_EQ(playing, 7);  // 8 channels, one of them the looping music
    EXPECT_TRUE(a.channelPlaying(music));
    EXPECT_TRUE(a.channelPlaying(ids.back()));
    EXPECT_FALSE(a.channelPlaying(ids.front()));
}

TEST_F(SdlAudioTest, OwnLoopsAndMusicRunUntilStopped) {
    useDriver("dummy");
    SdlAudio a;
    ASSERT_TRUE(a.open());
    int hum = a.playOwn({"laser_loop"}, 0.7f, true);  // a 1 s loop
    EXPECT_FALSE(a.musicPlaying());
    a.playMusic({"music_menu"}, 0.5f);
    EXPECT_TRUE(a.musicPlaying());
    sleepSeconds(1.3);
    EXPECT_TRUE(a.channelPlaying(hum));
    a.stopChannel(hum);
    EXPECT_FALSE(a.channelPlaying(hum));
    a.playMusic({"music_level"}, 0.5f);  // replaces the menu music
    EXPECT_TRUE(a.musicPlaying());
    a.stopMusic();
    EXPECT_FALSE(a.musicPlaying());  // at once
}

TEST_F(SdlAudioTest, UnknownClipsPlayNothingAndAreReportedOnce) {
    useDriver("dummy");
    SdlAudio a;
    ASSERT_TRUE(a.open());
    lines.clear();
    EXPECT_EQ(a.playOnce({"no_such_clip"}, 1.0f), -1);
    EXPECT_EQ(a.playOwn({"no_such_clip"}, 1.0f, true), -1);
    EXPECT_EQ(a.playOnce({}, 1.0f), -1);
    a.playMusic({"no_such_music"}, 1.0f);
    EXPECT_FALSE(a.musicPlaying());
    EXPECT_EQ(lines, (std::vector<std::string>{"Audio: no clip named 'no_such_clip'; it plays as silence",
                                               "Audio: no music named 'no_such_music'; none plays"}));
}

TEST_F(SdlAudioTest, ABrokenDriverFallsBackToSilenceAndKeepsWorking) {
    useDriver("no_such_driver");
    SdlAudio a;
    EXPECT_EQ(lines, std::vector<std::string>{"Audio: no sound device, running silent"});
    EXPECT_TRUE(a.fellBackToDummy());
    EXPECT_TRUE(a.open());
    EXPECT_EQ(a.driver(), "dummy");
    int id = a.playOnce({"coin"}, 1.0f);
    EXPECT_GE(id, 0);
    a.playMusic({"music_boss"}, 1.0f);
    EXPECT_TRUE(a.musicPlaying());
    a.stopMusic();
    a.stopChannel(id);
    EXPECT_FALSE(a.channelPlaying(id));
}

}  // namespace
}  // namespace ff
