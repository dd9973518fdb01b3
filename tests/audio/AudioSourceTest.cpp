// The null and recorder backends and the sound source component, in a world stepped by the test.
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/scene.h"
#include "platform/testing/AudioRecorder.h"

namespace ff {
namespace {

using Events = std::vector<AudioRecorder::Event>;

// Drives sound sources and the audio backends without a sound device, then compares the recorder's
// event log and channel states with what was asked for. The fixture installs the shared recorder
// before each test and uninstalls it afterwards; some tests call the recorder directly, others go
// through an AudioSource. Time moves only when a test steps a world, so clip lengths can be
// checked exactly.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setAudio(&audioRecorder());
        // The same recorder serves each test, so what an earlier one left behind has to go first.
        audioRecorder().reset();
    }
    void TearDown() override { setAudio(nullptr); }
    AudioSource& source(const char* name = "Speaker") {
        Object& o = world.createObject(name);
        AudioSource& s = o.add<AudioSource>();
        // Flushed before the source is handed out, so a test can play it without stepping the
        // world first.
        world.flush();
        return s;
    }
    AudioRecorder& rec() { return audioRecorder(); }
    // googletest builds a new fixture for each test, so each starts with its own world.
    World world;
};

TEST_F(AudioSourceTest, RecorderLogsEveryKindOfRequest) {
    int once = rec().playOnce({"coin"}, 1.0f);
    int own = rec().playOwn({"laser_loop"}, 0.5f, true);
    // Ids from 0 up are real channels; -1 means nothing was started.
    EXPECT_GE(once, 0);
    EXPECT_GE(own, 0);
    EXPECT_NE(once, own);
    EXPECT_FLOAT_EQ(rec().lastVolume(), 0.5f);
    rec().stopChannel(own);
    rec().stopChannel(own);                   // already stopped: nothing more to log
    rec().stopChannel(12345);                 // never existed
    EXPECT_EQ(rec().playOnce({}, 1.0f), -1);  // no clip: no sound, no event
    EXPECT_FALSE(rec().musicPlaying());
    rec().playMusic({"music_menu"}, 0.8f);
    EXPECT_TRUE(rec().musicPlaying());
    EXPECT_EQ(rec().musicClip(), "music_menu");
    rec().stopMusic();
    EXPECT_FALSE(rec().musicPlaying());
    // An event holds the kind of request and the clip's name, not the channel or the volume. The
    // repeated stop, the unknown channel and the empty clip have left no entry.
    EXPECT_EQ(rec().events, (Events{{"once", "coin"},
                                    {"own", "laser_loop"},
                                    {"stop", "laser_loop"},
                                    {"music", "music_menu"},
                                    {"stopMusic", "music_menu"}}));
    // Music is not counted among the clips played.
    EXPECT_EQ(rec().clipsPlayed(), (std::vector<std::string>{"coin", "laser_loop"}));

    rec().clear();  // the log only: the coin is still sounding
    EXPECT_TRUE(rec().events.empty());
    EXPECT_TRUE(rec().channelPlaying(once));
    rec().finishAll();
    EXPECT_FALSE(rec().channelPlaying(once));
}

TEST_F(AudioSourceTest, RecorderChannelsPlayForTheClipsLengthInWorldTime) {
    struct Case {
        const char* clip;
        bool loop;
        // Both times count from the start, so the second step covers only the difference: "hurt"
        // is checked at 0.2 s, then stepped 0.15 s to 0.35 s. A negative overAt skips the second
        // check.
        float stillAt, overAt;  // seconds after the start
    };
    const Case cases[] = {
        {"hurt", false, 0.2f, 0.35f},         // 0.28 s clip
        {"victory", false, 1.5f, 1.7f},       // 1.6 s clip
        {"made_up_name", false, 0.4f, 0.6f},  // unknown to the synthesiser: 0.5 s
        {"laser_loop", true, 30.0f, -1},      // loops until stopped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        World w;  // a fresh clock for each case
        int id = rec().playOwn({c.clip}, 1.0f, c.loop);
        w.stepSeconds(c.stillAt);
        EXPECT_TRUE(rec().channelPlaying(id));
        if (c.overAt > 0) {
            w.stepSeconds(c.overAt - c.stillAt);
            EXPECT_FALSE(rec().channelPlaying(id));
        }
    }
}

TEST_F(AudioSourceTest, ChannelsOfAnEndedWorldReadAsFinished) {
    int id = rec().playOwn({"laser_loop"}, 1.0f, true);
    EXPECT_TRUE(rec().channelPlaying(id));
    // Merely constructing a newer world ends the channel, even though it loops and was not
    // stopped.
    World next;  // the next test's world, say
    EXPECT_FALSE(rec().channelPlaying(id));
}

TEST_F(AudioSourceTest, OneShotsOverlapAndKeepTheSourceBusyUntilTheLastEnds) {
    AudioSource& s = source();
    s.volume = 0.5f;
    EXPECT_FALSE(s.isPlaying());
    s.playOneShot({"hurt"});                // 0.28 s
    s.playOneShot({"player_death"}, 0.5f);  // 1.3 s, overlapping the first
    // The source's volume multiplies the one given in the call: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(rec().lastVolume(), 0.25f);
    EXPECT_EQ(rec().events, (Events{{"once", "hurt"}, {"once", "player_death"}}));
    EXPECT_TRUE(s.isPlaying());
    // At 0.5 s the 0.28 s clip is over but the 1.3 s one is not; at 1.5 s both have ended.
    world.stepSeconds(0.5f);
    EXPECT_TRUE(s.isPlaying());  // the death sound is still going
    world.stepSeconds(1.0f);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsTheOwnClipAndStopSilencesEverything) {
    AudioSource& s = source();
    s.clip = {"laser_loop"};
    s.loop = true;
    s.play();
    world.stepSeconds(3.0f);
    EXPECT_TRUE(s.isPlaying());
    s.play();  // from the start again
    s.playOneShot({"coin"});
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    // The second play() stops the running channel before it starts a new one, hence the stop
    // between the two "own" entries. The final stop() ends the source's own clip first, then the
    // one-shot.
    EXPECT_EQ(rec().events, (Events{{"own", "laser_loop"},
                                    {"stop", "laser_loop"},
                                    {"own", "laser_loop"},
                                    {"once", "coin"},
                                    {"stop", "laser_loop"},
                                    {"stop", "coin"}}));
}

TEST_F(AudioSourceTest, ADisabledOrInactiveSourceStopsAndPlaysNothing) {
    AudioSource& s = source();
    s.clip = {"laser_loop"};
    s.loop = true;
    s.play();
    // Disabling cuts the loop off, and enabling again does not resume it: the log ends with a
    // single stop.
    s.setEnabled(false);
    EXPECT_FALSE(s.isPlaying());
    s.play();
    s.playOneShot({"coin"});
    s.setEnabled(true);
    // The component is enabled again here, so this shows that an inactive object is enough to
    // refuse a sound.
    s.object().setActive(false);
    s.playOneShot({"coin"});
    EXPECT_EQ(rec().events, (Events{{"own", "laser_loop"}, {"stop", "laser_loop"}}));
}

// Switches a source off in its own onEnable, as a behaviour that checks the sound setting would.
class MuteOnEnable : public Behaviour {
public:
    // Has to be set before onEnable runs, so the test assigns it straight after adding the
    // component.
    Ref<AudioSource> target;
    void onEnable() override { target->setEnabled(false); }
};

TEST_F(AudioSourceTest, PlayOnAwakeSoundsAtTheNextUpdateUnlessSwitchedOffFirst) {
    Object& beam = world.createObject("Beam");
    AudioSource& s = beam.add<AudioSource>();
    s.clip = {"laser_loop"};
    s.loop = true;
    s.playOnAwake = true;
    world.flush();
    EXPECT_TRUE(rec().events.empty());  // not yet: at the update
    world.step();
    EXPECT_EQ(rec().clipsPlayed(), std::vector<std::string>{"laser_loop"});
    EXPECT_TRUE(s.isPlaying());

    beam.setActive(false);  // the beam goes off: its hum stops
    EXPECT_FALSE(s.isPlaying());
    // Reactivating arms playOnAwake again, and the clip starts at the following update.
    beam.setActive(true);
    world.step();
    EXPECT_EQ(rec().clipsPlayed(), (std::vector<std::string>{"laser_loop", "laser_loop"}));

    Object& quiet = world.createObject("QuietBeam");
    AudioSource& q = quiet.add<AudioSource>();
    q.clip = {"laser_loop"};
    q.playOnAwake = true;
    quiet.add<MuteOnEnable>().target = Ref<AudioSource>(q);
    // Empties the log but not the channels, so the first beam's hum goes on unlogged and a new
    // entry could come only from a fresh start.
    rec().clear();
    world.stepSeconds(0.5f);
    EXPECT_TRUE(rec().events.empty());
    EXPECT_FALSE(q.isPlaying());
}

TEST_F(AudioSourceTest, SetAudioRoutesToAnotherBackendAndNullRestoresTheSilentDefault) {
    AudioRecorder other;
    setAudio(&other);
    AudioSource& s = source();
    s.playOneShot({"jump"});
    EXPECT_EQ(other.clipsPlayed(), std::vector<std::string>{"jump"});
    EXPECT_TRUE(rec().events.empty());
    // Also needed because the local recorder is destroyed at the end of this body, before TearDown
    // runs.
    setAudio(nullptr);
    // Nothing installed: nothing plays, nothing is recorded, and no channel is ever playing.
    EXPECT_EQ(audio().playOnce({"jump"}, 1.0f), -1);
    EXPECT_EQ(audio().playOwn({"laser_loop"}, 1.0f, true), -1);
    EXPECT_FALSE(audio().channelPlaying(1));
    audio().playMusic({"music_menu"}, 1.0f);
    EXPECT_FALSE(audio().musicPlaying());
    // The source was created while the other recorder was installed, yet now plays into the silent
    // default, so it does not hold on to its first backend.
    s.clip = {"laser_loop"};
    s.loop = true;
    s.play();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(other.clipsPlayed(), std::vector<std::string>{"jump"});
    EXPECT_TRUE(rec().events.empty());
}

}  // namespace
}  // namespace ff
