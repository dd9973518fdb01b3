// App-metrics reporting. The single instance survives scene loads.
#pragma once

#include <string>

#include "platform/scene.h"

namespace ff {

class AMAnalytics : public Behaviour {
public:
    static inline Ref<AMAnalytics> inst;
    void ReportEvent(const std::string& /*name*/, const std::string& /*message*/) {}
};

}  // namespace ff
