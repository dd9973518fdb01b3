// Starts the app-measurement service at launch: the dependency check, then, when the dependencies are
// available, collection switched on and the sign-up-method user property. One check per handler, no
// retry. The scenes put it on the analytics manager's object, so only the surviving manager's handler
// gets a first frame: one check per run.
#pragma once

#include <atomic>
#include <memory>

#include "platform/analytics_measurement.h"
#include "platform/scene.h"

namespace ff {

class FirebaseHandler : public Behaviour {
public:
    // The service's dependency status: the unspecified failure until the check answers, then its
    // result. The check answers on a worker thread and may answer after this handler is gone, so the
    // status lives in a shared cell that the answer holds on to; read it with ->load().
    std::shared_ptr<std::atomic<DependencyStatus>> dependencyStatus =
        std::make_shared<std::atomic<DependencyStatus>>(kLastDependencyStatus);

    FirebaseHandler() { setHooks(0); }

    void start() override;

    // Collection on and the user property. Touches only the service and the log, so it may run on the
    // check's worker thread.
    static void InitializeFirebase();
};

}  // namespace ff
