// Settings and audio as a player meets them in the main menu: the three switches, the privacy and close
// buttons, the numbered clips and the music.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/BigBanner.h"
#include "content/ClipCatalogue.h"
#include "engine/audio/SoundSynth.h"
#include "menus/GraphicsQualitySetting.h"
#include "menus/MainMenuManager.h"
#include "menus/MusicManager.h"
#include "menus/SettingManager.h"
#include "menus/SettingsPanel.h"
#include "menus/SoundManager.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/testing/AudioRecorder.h"
#include "platform/testing/FakeDevice.h"
#include "platform/ui.h"
#include "progress/SaveKeys.h"

using namespace ff;

namespace {

// The menu scene's audio and its settings panel, opened.
class SettingsTest : public ::testing::Test {
protected:
    // Prefs, audio and device are global, so each test gets fresh ones. A test that needs saved
    // values writes them after this and before open(), because the scene reads them while it is
    // built.
    void SetUp() override {
        setPrefs(makeMemoryPrefs());
        setAudio(&audioRecorder());
        audioRecorder().reset();
        // Assigning a new FakeDevice drops the opened pages, vibration count and quality level
        // left by an earlier test.
        fakeDevice() = FakeDevice{};
        setDevice(&fakeDevice());
    }
    // Unhooks the recorder and the fake device and leaves an empty store, so tests that follow do
    // not inherit this one's settings.
    void TearDown() override {
        setPrefs(makeMemoryPrefs());
        setAudio(nullptr);
        setDevice(nullptr);
    }

    // Builds the scene with whatever the saved state says at that moment.
    void open() {
        Object& sound = world.createObject("SoundManager");
        sound.add<AudioSource>();
        // The clip table is filled before the flush, so it is in place when the manager awakes.
        sound.add<SoundManager>()._clips = clipsNamed(soundManagerClipNames());
        Object& music = world.createObject("Music");
        auto& src = music.add<AudioSource>();
        // Clip and loop are set before the flush enables MusicManager, which may start this source
        // straight away.
        src.clip = AudioClip{"music_menu"};
        src.loop = true;
        musicSource = &src;
        music.add<MusicManager>();
        Object& banner = world.createObject("BigBanner");
        bigBanner = &banner.add<BigBanner>();
        Object& canvas = world.createObject("Canvas");
        canvas.add<Canvas>();
        world.flush();
        panel = &buildSettingsPanel(world, &canvas.transform());
        // Opening the panel is what makes the switches read the saved values, so it comes after
        // the prefs a test has prepared.
        panel->setActive(true);
        world.step();
    }
    // The lookup result is dereferenced unchecked, so the name must exist and open() must have run
    // first.
    Toggle& toggle(const char* name) { return *world.find(name)->get<Toggle>(); }
    // One-shot clips played since the last clear, in order (music plays are not one-shots).
    std::vector<std::string> clicks() const {
        std::vector<std::string> out;
        for (auto& e : audioRecorder().events)
            if (e.kind == "once") out.push_back(e.clip);
        return out;
    }
    int musicStarts() const {
        int n = 0;
        // The recorder marks a source playing its own clip as "own", which separates music starts
        // from the one-shots that clicks() collects.
        for (auto& e : audioRecorder().events) n += e.kind == "own" && e.clip == "music_menu";
        return n;
    }

    World world;
    // The world owns what these point to. They are null until open(), and after world.clear() they
    // must not be used until open() sets them again.
    Object* panel = nullptr;
    AudioSource* musicSource = nullptr;
    BigBanner* bigBanner = nullptr;
};

TEST_F(SettingsTest, FreshStateHasSoundAndMusicOn) {
    open();
    EXPECT_TRUE(musicSource->isPlaying());
    EXPECT_EQ(musicStarts(), 1);
    SoundManager::play(6);
    // Number 6 in the clip table is "coin", so this also checks that the table's order matches the
    // numbers callers pass.
    EXPECT_EQ(clicks(), (std::vector<std::string>{"coin"}));
    // Nothing saved: every switch shows its setting on.
    for (const char* name : {"SoundToggle", "MusicToggle", "VibrateToggle"}) EXPECT_FALSE(toggle(name).isOn) << name;
}

TEST_F(SettingsTest, SwitchesShowTheSavedValuesEachTimeThePanelOpensAndTheFirstTapActs) {
    // Two switches are saved as off, while music has no saved value and reads 0, so both positions
    // are covered at once.
    prefs().setInt(keys::Sound, 1);
    prefs().setInt(keys::Vibrate, 1);
    open();
    struct Case {
        const char* toggle;
        std::string_view key;
    };
    const Case cases[] = {{"SoundToggle", keys::Sound}, {"MusicToggle", keys::Music}, {"VibrateToggle", keys::Vibrate}};
    auto showsSaved = [&](const Case& c) {
        // The meaning is inverted: a saved 1 means the setting is off, and the toggle is then on
        // and shows its "Off" child.
        const bool off = prefs().getInt(c.key) == 1;
        EXPECT_EQ(toggle(c.toggle).isOn, off) << c.toggle;
        EXPECT_EQ(world.find(c.toggle)->transform().find("Off")->object().activeSelf(), off) << c.toggle;
    };
    for (const Case& c : cases) showsSaved(c);
    EXPECT_TRUE(clicks().empty()) << "opening writes and clicks nothing";

    for (const Case& c : cases) {
        const int before = prefs().getInt(c.key);
        toggle(c.toggle).toggle();
        // Sound and vibrate go from 1 to 0 and music from 0 to 1. A switch that opened out of step
        // with its saved value would spend the first tap catching up and leave the value as it
        // was.
        EXPECT_EQ(prefs().getInt(c.key), 1 - before) << c.toggle << ": the first tap changes the saved value";
    }
    // Changed elsewhere while the panel was closed: the next opening shows it.
    panel->setActive(false);
    prefs().setInt(keys::Music, 1);
    panel->setActive(true);
    for (const Case& c : cases) showsSaved(c);
}

TEST_F(SettingsTest, SwitchesStoreOneForOffAndZeroForOn) {
    open();
    struct Case {
        const char* toggle;
        std::string_view key;
    };
    for (const Case& c :
         {Case{"SoundToggle", keys::Sound}, Case{"MusicToggle", keys::Music}, Case{"VibrateToggle", keys::Vibrate}}) {
        toggle(c.toggle).toggle();
        // The default of -1 tells a written value from a missing one; with a default of 0, the
        // check for 0 below would pass even if nothing had been stored.
        EXPECT_EQ(prefs().getInt(c.key, -1), 1) << c.toggle;
        toggle(c.toggle).toggle();
        EXPECT_EQ(prefs().getInt(c.key, -1), 0) << c.toggle;
    }
}

TEST_F(SettingsTest, WithSoundOffNoClipPlaysAnywhereNotEvenTheSwitchesOwnClick) {
    open();
    audioRecorder().clear();
    toggle("SoundToggle").toggle();  // sound off: stored before the click, so the click is silent
    // Numbers 0 to 14 cover the whole clip table, so no single clip escapes the sound setting.
    for (int n = 0; n < 15; ++n) SoundManager::play(n);
    toggle("VibrateToggle").toggle();
    toggle("MusicToggle").toggle();
    toggle("MusicToggle").toggle();
    findButton(world, "PrivacyBtn")->click();
    // Close comes last because it hides the panel, which is why the panel is shown again before
    // the next tap.
    findButton(world, "CloseBtn")->click();
    EXPECT_TRUE(clicks().empty());

    panel->setActive(true);
    toggle("SoundToggle").toggle();  // sound on again: this one clicks
    // The log was not cleared in between, so a single entry also proves that the earlier taps and
    // clips stayed silent.
    EXPECT_EQ(clicks(), (std::vector<std::string>{"ui_click"}));
}

TEST_F(SettingsTest, SoundOffSavedBeforeTheSceneKeepsEveryClipSilent) {
    // Unlike the test above, the value is stored before the scene exists, so silence here depends
    // on the saved state and not on a tap.
    prefs().setInt(keys::Sound, 1);
    open();
    SoundManager::play(2);
    SoundManager::play(14);
    EXPECT_TRUE(clicks().empty());
}

TEST_F(SettingsTest, MusicOffStopsAtOnceAndOnRestartsFromTheBeginning) {
    open();
    audioRecorder().clear();
    toggle("MusicToggle").toggle();
    EXPECT_FALSE(musicSource->isPlaying());  // no frame needed
    EXPECT_EQ(prefs().getInt(keys::Music), 1);
    toggle("MusicToggle").toggle();
    EXPECT_TRUE(musicSource->isPlaying());
    // The log was cleared while the first play was running, so this one start was made by the
    // second tap.
    EXPECT_EQ(musicStarts(), 1);  // a fresh play from the start, not a resume

    // The other switches leave playing music alone.
    audioRecorder().clear();
    toggle("SoundToggle").toggle();
    toggle("VibrateToggle").toggle();
    EXPECT_EQ(musicStarts(), 0);
    EXPECT_TRUE(musicSource->isPlaying());
}

TEST_F(SettingsTest, MusicFollowsTheSavedValueWhenThePlayerIsEnabled) {
    struct Case {
        int saved;
        bool playing;
    };
    for (Case c : {Case{0, true}, Case{1, false}, Case{7, false}}) {  // 7: neither, nothing changes
        SCOPED_TRACE(c.saved);
        // Removes the previous round's scene, so that lookups by name and the music source belong
        // to the round being checked.
        world.clear();
        audioRecorder().reset();
        // Must come before open(), since MusicManager acts on the saved value when it is enabled.
        // A source that is left alone, as with 7, stays silent because it was never started.
        prefs().setInt(keys::Music, c.saved);
        open();
        EXPECT_EQ(musicSource->isPlaying(), c.playing);
    }
}

TEST_F(SettingsTest, VibrateChangesNothingAudibleOrTactile) {
    open();
    audioRecorder().clear();
    for (int value : {0, 1}) {
        prefs().setInt(keys::Vibrate, value);
        // Called directly with both saved values, so the result does not depend on which one means
        // on.
        SoundManager::instance->vibration();
    }
    EXPECT_TRUE(audioRecorder().events.empty());
    EXPECT_EQ(fakeDevice().vibrations, 0);
}

TEST_F(SettingsTest, PrivacyButtonOpensThePolicyPageThenClicks) {
    open();
    audioRecorder().clear();
    findButton(world, "PrivacyBtn")->click();
    ASSERT_EQ(fakeDevice().openedURLs.size(), 1u);
    const std::string& url = fakeDevice().openedURLs[0];
    // A reverse search limited to position 0 can match only at the start, which makes this a
    // prefix check.
    EXPECT_EQ(url.rfind("https://", 0), 0u);
    // The expected ending is 11 characters long, hence the 11 in the offset.
    EXPECT_EQ(url.substr(url.size() - 11), "/policy.php");
    EXPECT_EQ(clicks(), (std::vector<std::string>{"ui_click"}));
}

TEST_F(SettingsTest, CloseKeepsTheBigBannerHiddenAndHidesThePanel) {
    open();
    // The flag is static and keeps its value between tests, so it is cleared here to show that the
    // click sets it.
    MainMenuManager::NeedToHideBigBanner = false;
    // The banner is shown first, so finding it hidden afterwards is the work of the close button.
    bigBanner->bannerBigBannerShow();
    findButton(world, "CloseBtn")->click();
    EXPECT_TRUE(MainMenuManager::NeedToHideBigBanner);
    EXPECT_FALSE(bigBanner->visible);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(SettingsTest, TheLatestSoundManagerPlaysAndAMissingOneIsSilent) {
    open();
    Object& second = world.createObject("NextSceneSound");
    second.add<AudioSource>();
    auto& later = second.add<SoundManager>();
    later._clips = clipsNamed(soundManagerClipNames());
    world.flush();
    // The manager that awakes last takes over the shared instance, so a new scene's sound replaces
    // the old one.
    EXPECT_EQ(SoundManager::instance.get(), &later);

    std::vector<std::string> lines;
    // The sink holds a reference to the local lines, so it has to be removed before the test
    // returns.
    setLogSink([&](std::string_view l) { lines.emplace_back(l); });
    audioRecorder().clear();
    SoundManager::play(15);  // past the table: a message, no sound
    // The instance referred to this second manager, so it reads empty once the object is gone.
    world.destroy(second);
    SoundManager::play(2);  // no sound manager at all: nothing happens
    setLogSink(nullptr);
    EXPECT_TRUE(clicks().empty());
    // The single line belongs to the number past the table; the call without a manager adds none.
    EXPECT_EQ(lines.size(), 1u);
}

TEST_F(SettingsTest, QualityOverlayListsTheLevelsAndSelectsThePressedOne) {
    Object& dev = world.createObject("Dev");
    dev.add<GraphicsQualitySetting>();
    world.step();
    std::vector<std::string> labels;
    // Stands in for the drawn button: it receives each label in turn, and returning true means
    // pressed. It captures a local list by reference, so it is reset right after the draw.
    GraphicsQualitySetting::overlayButton = [&](const std::string& label) {
        labels.push_back(label);
        return label == "Medium";
    };
    world.drawGui();
    GraphicsQualitySetting::overlayButton = nullptr;
    // "High" is still listed after "Medium" was pressed, so a press does not cut the list short.
    EXPECT_EQ(labels, (std::vector<std::string>{"Low", "Medium", "High"}));
    // The level is the label's position counted from 0, so "Medium" selects 1.
    EXPECT_EQ(fakeDevice().quality, 1);
}

}  // namespace
