// The three analytics services replaced by recorders, a memory save store, the log captured with the
// thread of each line, and runs of the game modelled as fresh worlds over the same save store.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "analytics/AMAnalytics.h"
#include "analytics/Analytics.h"
#include "content/Content.h"
#include "platform/analytics_game.h"
#include "platform/analytics_measurement.h"
#include "platform/analytics_metrics.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/testing/AppMeasurementRecorder.h"
#include "platform/testing/AppMetricsRecorder.h"
#include "platform/testing/FakeDevice.h"
#include "platform/testing/GameAnalyticsRecorder.h"

namespace ff::test {

class AnalyticsFixture : public ::testing::Test {
protected:
    struct LogLine {
        std::string text;
        std::thread::id thread;
    };

    void SetUp() override {
        setPrefs(makeMemoryPrefs());
        fakeDevice() = FakeDevice{};
        setDevice(&fakeDevice());
        registerContent();
        setGameAnalytics(&game);
        setAppMeasurement(&measurement);
        setAppMetrics(&metrics);
        setLogSink([this](std::string_view line) {
            std::lock_guard lock(logMutex_);
            log_.push_back({std::string(line), std::this_thread::get_id()});
        });
        newRun();
    }

    void TearDown() override {
        world.reset();
        measurement.waitForChecks();
        setGameAnalytics(nullptr);
        setDevice(nullptr);
        setAppMeasurement(nullptr);
        setAppMetrics(nullptr);
        setLogSink(nullptr);
        setPrefs(makeMemoryPrefs());
    }

    // A new start of the game on the same install: the old run's objects and statics are gone and the
    // new-player switch is what a fresh process starts with. The recorders are emptied.
    World& newRun() {
        world.reset();
        measurement.waitForChecks();
        Analytics::isNewUser = false;
        game.clear();
        measurement.clear();
        metrics.clear();
        world = std::make_unique<World>();
        return *world;
    }

    // Loads a scene and runs its first frame.
    void load(const std::string& scene) {
        world->loadScene(scene);
        world->step();
    }

    std::vector<LogLine> logged() {
        std::lock_guard lock(logMutex_);
        return log_;
    }
    int loggedCount(const std::string& text) {
        int n = 0;
        for (const LogLine& l : logged()) n += l.text == text;
        return n;
    }

    // App-metrics reports of `name` whose one parameter is keyed `key`.
    int reportsKeyed(const std::string& name, const std::string& key) const {
        int n = 0;
        for (const auto& r : metrics.reports()) n += r.name == name && r.params.size() == 1 && r.params.count(key);
        return n;
    }
    // Every report is followed by exactly one request to send the buffer, and nothing else sends.
    bool eachReportSentOnce() const {
        const auto& calls = metrics.calls;
        if (calls.size() % 2) return false;
        for (size_t i = 0; i < calls.size(); i += 2)
            if (calls[i].call != "reportEvent" || calls[i + 1].call != "sendEventsBuffer") return false;
        return true;
    }
    int progressions(Progression status, const std::string& first, const std::string& second) const {
        int n = 0;
        for (const auto& p : game.progressions)
            n += p == GameAnalyticsRecorder::ProgressionEvent{status, first, second};
        return n;
    }

    GameAnalyticsRecorder game;
    AppMeasurementRecorder measurement;
    AppMetricsRecorder metrics;
    std::unique_ptr<World> world;

private:
    std::mutex logMutex_;
    std::vector<LogLine> log_;
};

}  // namespace ff::test
