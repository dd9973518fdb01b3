// Shared pieces of the animation tests: a captured log, a scratch folder of controller files, and a
// behaviour that records every animation event it receives (with the animator's state at that moment).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/animation.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace ff::test {

class LogCapture {
public:
    LogCapture() {
        setLogSink([this](std::string_view l) { lines.emplace_back(l); });
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;
};

// A fresh folder that loadAnimationController reads from while the object lives.
class ScratchAnimationDir {
public:
    ScratchAnimationDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ff-anim-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        setAnimationDir(dir_.string());
    }
    ~ScratchAnimationDir() {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        setAnimationDir(std::string(FF_DATA_DIR) + "/animations");
    }
    ScratchAnimationDir(const ScratchAnimationDir&) = delete;
    ScratchAnimationDir& operator=(const ScratchAnimationDir&) = delete;

    std::string write(const std::string& name, const std::string& text) const {
        std::string path = (dir_ / (name + ".json")).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

private:
    std::filesystem::path dir_;
};

struct EventCall {
    std::string method;
    int arg = 0;
    std::string state;                            // the animator's state when the call arrived
    float time = 0;                               // the animator's time in it
    std::array<PartPose, kBodyPartCount> pose{};  // the whole rig at that moment, for reach checks
};

// Receives every event name the shipped controllers use, plus A/B/C for the hand-written ones.
class EventRecorder : public Behaviour {
public:
    std::vector<EventCall> calls;
    Animator* animator = nullptr;

    std::vector<std::string> methods() const {
        std::vector<std::string> out;
        for (auto& c : calls) out.push_back(c.method);
        return out;
    }
    int count(std::string_view m) const {
        int n = 0;
        for (auto& c : calls) n += c.method == m;
        return n;
    }

#define FF_REC(n) \
    void n() { note(#n, 0); }
    FF_REC(runingSound)
    FF_REC(Damage) FF_REC(playSwordPart1) FF_REC(playSwordPart2) FF_REC(playSwordPart3) FF_REC(stopSwordPart)
        FF_REC(archerFire) FF_REC(stopArcher) FF_REC(playArchersou) FF_REC(JumpToIdle) FF_REC(cooling)
            FF_REC(SHAKEeFFECT) FF_REC(changeClip) FF_REC(laserHit) FF_REC(laserOff) FF_REC(BackToWork) FF_REC(decrease)
#undef FF_REC
                void A(int arg) {
        note("A", arg);
    }
    void B(int arg) { note("B", arg); }
    void C(int arg) { note("C", arg); }

    FF_METHODS(FF_METHOD(EventRecorder, runingSound), FF_METHOD(EventRecorder, Damage),
               FF_METHOD(EventRecorder, playSwordPart1), FF_METHOD(EventRecorder, playSwordPart2),
               FF_METHOD(EventRecorder, playSwordPart3), FF_METHOD(EventRecorder, stopSwordPart),
               FF_METHOD(EventRecorder, archerFire), FF_METHOD(EventRecorder, stopArcher),
               FF_METHOD(EventRecorder, playArchersou), FF_METHOD(EventRecorder, JumpToIdle),
               FF_METHOD(EventRecorder, cooling), FF_METHOD(EventRecorder, SHAKEeFFECT),
               FF_METHOD(EventRecorder, changeClip), FF_METHOD(EventRecorder, laserHit),
               FF_METHOD(EventRecorder, laserOff), FF_METHOD(EventRecorder, BackToWork),
               FF_METHOD(EventRecorder, decrease), FF_METHOD_INT(EventRecorder, A), FF_METHOD_INT(EventRecorder, B),
               FF_METHOD_INT(EventRecorder, C))

private:
    void note(const char* m, int arg) {
        EventCall c{m, arg, "", 0, {}};
        if (animator) {
            c.state = animator->currentState();
            c.time = animator->stateTime();
            for (int p = 0; p < kBodyPartCount; ++p)
                c.pose[static_cast<size_t>(p)] = animator->partPose(static_cast<BodyPart>(p));
        }
        calls.push_back(std::move(c));
    }
};

// An object with an animator on the named controller and a recorder beside it, awoken.
struct Rig {
    Object* object = nullptr;
    Animator* animator = nullptr;
    EventRecorder* recorder = nullptr;
};
inline Rig makeRig(World& world, const std::string& controller, const std::string& name = "rig") {
    Rig r;
    r.object = &world.createObject(name);
    r.animator = &r.object->add<Animator>();
    r.animator->controllerName = controller;
    r.recorder = &r.object->add<EventRecorder>();
    r.recorder->animator = r.animator;
    world.flush();
    return r;
}

// Advances in steps of `step` seconds until `seconds` have passed (the last step may be shorter).
inline void run(Animator& a, double seconds, double step) {
    while (seconds > 1e-9) {
        double d = seconds < step ? seconds : step;
        a.advance(static_cast<float>(d));
        seconds -= d;
    }
}

}  // namespace ff::test
