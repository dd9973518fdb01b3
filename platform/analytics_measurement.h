// The app-measurement service: a dependency check at launch, the collection switch, user properties
// and events with typed parameters (the ad-revenue event). The desktop build stands a local service
// behind this header (engine/LocalAnalyticsMeasurement) that writes JSON lines; a real SDK binding would
// replace it.
//
// Calling context: any thread. The dependency check completes on a worker thread, and its continuation
// calls this service from there, so every implementation is safe to call from several threads.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace ff {

// Result of the dependency check. The first value means available; the last is the unspecified failure
// a caller holds before the check has answered.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};
constexpr DependencyStatus kLastDependencyStatus = DependencyStatus::UnavailableOther;

// The status's name as it appears in logs: "Available", "UnavailableMissing", ...
std::string_view dependencyStatusName(DependencyStatus status);
// The reverse, for settings and command lines; nullopt for an unknown name (exact, case-sensitive).
std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name);

// The service's standard user property for how the player signed up.
inline constexpr const char* kUserPropertySignUpMethod = "sign_up_method";

using MeasurementValue = std::variant<std::string, int64_t, double>;

// One event parameter. Events keep their parameters in the order given.
// MeasurementParam{"currency", "USD"}, {"value", 0.012} (double), {"count", int64_t{3}}.
struct MeasurementParam {
    std::string name;
    MeasurementValue value;
    bool operator==(const MeasurementParam&) const = default;
};

class AppMeasurementService {
public:
    virtual ~AppMeasurementService() = default;

    // Checks the service's dependencies and calls `continuation` once with the result, later and on a
    // worker thread (a null backend may answer at once, on the caller's thread). The continuation may run
    // after its caller is gone: capture only what outlives it, and do not touch scene objects from it.
    virtual void checkAndFixDependencies(std::function<void(DependencyStatus)> continuation) = 0;

    virtual void setCollectionEnabled(bool enabled) = 0;
    virtual void setUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void logEvent(const std::string& name, const std::vector<MeasurementParam>& params) = 0;
};

// The service the game uses. Until one is installed this is a null backend: its dependency check answers
// UnavailableMissing at once and it drops everything else.
AppMeasurementService& appMeasurement();
void setAppMeasurement(AppMeasurementService* service);  // not owned; nullptr restores the null backend

}  // namespace ff
