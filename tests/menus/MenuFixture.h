// The real "MainMenu" scene on a fresh (or prepared) saved state, with its buttons clickable by name.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/Content.h"
#include "menus/MainMenuManager.h"
#include "platform/analytics_metrics.h"
#include "platform/audio.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/testing/AppMetricsRecorder.h"
#include "platform/testing/AudioRecorder.h"
#include "platform/testing/FakeDevice.h"
#include "platform/ui.h"

namespace ff::test {

// Starts each test from empty in-memory prefs, registered content, a default fake device and
// recorders in place of the audio and metrics back ends, then drives a World by object name. A
// test usually prepares prefs, calls openMenu() and presses buttons through click(), which steps
// the world once before the test looks at the result. Device, audio and prefs are global, so
// SetUp() and TearDown() both put them back.
class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        setPrefs(makeMemoryPrefs());
        registerContent();
        fakeDevice() = FakeDevice{};
        setDevice(&fakeDevice());
        setAudio(&audioRecorder());
        audioRecorder().reset();
        setAppMetrics(&metrics);
        input::reset();
        // A static member, so a value left by an earlier test would otherwise carry over.
        MainMenuManager::NeedToHideBigBanner = true;
        setLogSink([this](std::string_view l) { logLines.emplace_back(l); });
    }
    void TearDown() override {
        // The world is emptied while prefs, device and audio are still installed for its objects.
        // The log sink captures this and the metrics recorder is a member, so both are unhooked
        // before the fixture is destroyed.
        world.clear();
        setLogSink(nullptr);
        setAppMetrics(nullptr);
        setPrefs(makeMemoryPrefs());
        fakeDevice() = FakeDevice{};
        setDevice(nullptr);
        setAudio(nullptr);
    }
    // Prepared state for a returning player: the first-run block has already run.
    void returning() {
        // Call this before a scene is loaded. It sets no "Coin", so a test that depends on the
        // balance writes its own.
        prefs().setInt("First", 1);
        prefs().setInt("LevelComp", 1);
        prefs().setInt("Level1", 1);
        prefs().setInt("Skin0", 1);
        prefs().setInt("UpdCoin", 25);
        prefs().setInt("HpObtain", 200);
        prefs().setInt("AtkObtain", 25);
        prefs().setInt("SkillLevel", 1);
    }
    void openMenu() {
        world.loadScene("MainMenu");
        world.step();
    }
    Button& button(const std::string& name) {
        Button* b = findButton(world, name);
        // The failure is not fatal, so the test runs on with a shared dummy button instead of a
        // null reference.
        if (!b) ADD_FAILURE() << "no active button " << name;
        static Button none;
        return b ? *b : none;
    }
    void click(const std::string& name) {
        button(name).click();
        world.step();
    }
    Object* active(const std::string& name) { return world.find(name); }
    std::string text(const std::string& name) {
        Object* o = world.find(name);
        Text* t = o ? o->get<Text>() : nullptr;
        return t ? t->text : "<no text " + name + ">";
    }
    std::vector<std::string> clips() const {
        std::vector<std::string> out;
        // Keeps the order of playing, so tests can compare whole sequences; events of other kinds
        // are left out.
        for (auto& e : audioRecorder().events)
            if (e.kind == "once") out.push_back(e.clip);
        return out;
    }
    int logged(const std::string& line) const {
        int n = 0;
        for (auto& l : logLines) n += l == line;
        return n;
    }

    AppMetricsRecorder metrics;
    std::vector<std::string> logLines;
    World world;
};

}  // namespace ff::test
