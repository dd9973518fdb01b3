#include "analytics/FirebaseHandler.h"

#include <string>

#include "platform/log.h"

namespace ff {

void FirebaseHandler::start() {
    // The answer may come on another thread and after a scene load has destroyed this handler: it keeps
    // its own reference to the status cell and otherwise touches only the service and the log.
    appMeasurement().checkAndFixDependencies([status = dependencyStatus](DependencyStatus result) {
        status->store(result);
        if (result == DependencyStatus::Available) {
            InitializeFirebase();
        } else {
            log::message("Could not resolve all Firebase dependencies: " + std::string(dependencyStatusName(result)));
        }
    });
}

void FirebaseHandler::InitializeFirebase() {
    AppMeasurementService& service = appMeasurement();
    log::message("Enabling data collection.");
    service.setCollectionEnabled(true);
    log::message("Set user properties.");
    service.setUserProperty(kUserPropertySignUpMethod, "Google");
}

}  // namespace ff
