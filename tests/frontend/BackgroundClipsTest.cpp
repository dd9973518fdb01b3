// The game's sound clips made on a worker thread after start: asked-for clips jump the queue, a loop
// asked for early starts when its clip arrives, a one-shot asked for early plays nothing, and clips
// reach the mixer already in the device's format.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/SdlAudio.h"
#include "engine/audio/SdlClipMaker.h"
#include "engine/audio/SoundSynth.h"

namespace ff {
namespace {

bool waitFor(const std::function<bool()>& done, double seconds = 20) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

TEST(ClipMakerTest, ClipsComeInOrderWithAskedOnesFirstInTheDevicesFormat) {
    SdlClipMaker maker;
    std::mutex m;
    std::vector<std::string> order;
    std::vector<uint32_t> lengths;
    const SdlClipMaker::DeviceFormat stereo{44100, AUDIO_S16SYS, 2};
    maker.hold(true);
    maker.start({"coin", "jump", "step", "laser_loop"}, stereo, [&](SdlClipMaker::Made&& made) {
        std::lock_guard lock(m);
        order.push_back(made.name);
        lengths.push_back(made.length);
        SDL_free(made.bytes);
    });
    maker.want("laser_loop");
    maker.want("step");
    EXPECT_FALSE(maker.finished());
    maker.hold(false);
    ASSERT_TRUE(waitFor([&] { return maker.finished(); }));
    std::lock_guard lock(m);
    EXPECT_EQ(order, (std::vector<std::string>{"step", "laser_loop", "coin", "jump"}));
    // Mono 16-bit clips arrive as stereo 16-bit frames: four bytes a frame.
    const double frames = synthClipSeconds("laser_loop") * kSynthSampleRate;
    EXPECT_NEAR(lengths[1], frames * 4, 4);
}

class BackgroundAudioTest : public ::testing::Test {
protected:
    void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(BackgroundAudioTest, ALoopAskedForEarlyStartsWhenItsClipArrivesAndAOneShotPlaysNothing) {
    SdlAudio a(SdlAudio::Options{.background = true, .holdBackground = true});
    ASSERT_TRUE(a.open());
    EXPECT_FALSE(a.clipsReady());
    EXPECT_EQ(a.playOnce({"coin"}, 1.0f), -1);  // not made yet: silence rather than a late sound
    int music = a.playOwn({"music_level"}, 0.5f, true);
    ASSERT_GE(music, 0);
    EXPECT_TRUE(a.channelPlaying(music));  // it counts as playing while it waits
    EXPECT_EQ(Mix_Playing(-1), 0);         // but nothing sounds yet
    int hum = a.playOwn({"laser_loop"}, 0.5f, true);
    ASSERT_GE(hum, 0);
    a.stopChannel(hum);  // stopped before its clip came: it never starts
    EXPECT_FALSE(a.channelPlaying(hum));

    a.holdBackground(false);
    ASSERT_TRUE(waitFor([&] { return a.clipsReady(); }));
    EXPECT_TRUE(a.channelPlaying(music));
    EXPECT_EQ(Mix_Playing(-1), 1);  // the music, and not the stopped hum
    int coin = a.playOnce({"coin"}, 1.0f);
    EXPECT_GE(coin, 0);
    EXPECT_TRUE(a.channelPlaying(coin));
    a.stopChannel(music);
    EXPECT_FALSE(a.channelPlaying(music));
}

TEST_F(BackgroundAudioTest, ClosingWhileClipsAreBeingMadeIsSafe) {
    for (int i = 0; i < 3; ++i) {
        SdlAudio a(SdlAudio::Options{.background = true});
        a.playOwn({"music_menu"}, 0.5f, true);
        a.playOnce({"jump"}, 1.0f);
    }  // destroyed at once: the worker finishes the clip in hand and stops
    SUCCEED();
}

}  // namespace
}  // namespace ff
