// The game's one way into the app-metrics service. One instance lives from its first scene to the end of
// the run; a copy that a later scene brings destroys itself at creation. Each report is recorded and
// then sent on at once (one send of the event buffer per report). Callers check `inst` and skip the
// report when it is empty. Main thread.
#pragma once

#include <string>

#include "platform/scene.h"

namespace ff {

class AMAnalytics : public Behaviour {
public:
    // The live manager; set at creation by the first one of the run.
    static inline Ref<AMAnalytics> inst;

    AMAnalytics() { setHooks(0); }

    // Event `name` with one parameter keyed `message` ("FirstTimeEvent" / "MainMenu", "LevelStart" /
    // the scene's name). The information is in the key; the value is this manager's object, sent as its
    // name, the same for every report of the run.
    void ReportEvent(const std::string& name, const std::string& message);
    // Event `name` with one parameter `key` = `value` ("ADS" / "Intersitial" = "ADMOB").
    void ReportEvent(const std::string& name, const std::string& key, const std::string& value);
    // Event `name` with no parameters.
    void ReportEvent(const std::string& name);
    // Tells the service that the session resumes.
    void ResumeSession();

    void awake() override;
};

}  // namespace ff
