// The game-analytics manager: level-progression reports and the remote A/B test that picks the player's
// group ("B": 1 = group b, 0 = group a). One instance lives from its first scene to the end of the run;
// a copy that a later scene brings destroys itself at creation.
#pragma once

#include <cstdint>
#include <string>

#include "platform/scene.h"

namespace ff {

class Analytics : public Behaviour {
public:
    // The live manager; set at creation by the first one of the run.
    static inline Ref<Analytics> inst;
    // True at the manager's first frame: run the A/B test this start. Set at creation on the install's
    // first start (see awake()); may also be set by other code before that first frame.
    static inline bool isNewUser = false;

    // Times the A/B test has been rescheduled because the remote configuration was not ready, 0..3.
    int32_t rulesRecallTime = 0;
    // The remote value last read by the A/B test; empty until one is read.
    std::string valSt;

    Analytics() { setHooks(0); }

    // Progression reports (status start / complete / fail, two texts: "LevelStart", then the scene's
    // name). Static: callers need no manager object; they reach the service once it has been
    // initialised, and never fail toward the caller.
    static void GA_ProgStart(const std::string& first, const std::string& second);
    static void GA_ProgComplete(const std::string& first, const std::string& second);
    static void GA_ProgFailed(const std::string& first, const std::string& second);

    // The A/B test: reads the remote key "bg" and writes "B". When the configuration is not ready it
    // tries again 2 s later, at most three times, then settles on group a. Also called by name from its
    // own scheduled retries.
    void AbTest();

    void awake() override;
    void start() override;

    FF_METHODS(FF_METHOD(Analytics, AbTest))
};

}  // namespace ff
