// The app-measurement null backend, the status names and the accessor that hands out the installed
// service.
#include <array>
#include <atomic>

#include "platform/analytics_measurement.h"

namespace ff {

namespace {

constexpr std::array<std::string_view, 8> kStatusNames = {
    "Available",
    "UnavailableDisabled",
    "UnavailableInvalid",
    "UnavailableMissing",
    "UnavailablePermission",
    "UnavailableUpdating",
    "UnavailableUpdaterequired",
    "UnavailableOther",
};
static_assert(kStatusNames.size() == static_cast<size_t>(kLastDependencyStatus) + 1);

// No SDK: the dependencies are missing, and nothing is collected.
class NullAppMeasurement final : public AppMeasurementService {
public:
    void checkAndFixDependencies(std::function<void(DependencyStatus)> continuation) override {
        if (continuation) continuation(DependencyStatus::UnavailableMissing);
    }
    void setCollectionEnabled(bool) override {}
    void setUserProperty(const std::string&, const std::string&) override {}
    void logEvent(const std::string&, const std::vector<MeasurementParam>&) override {}
};

NullAppMeasurement gNullMeasurement;
std::atomic<AppMeasurementService*> gMeasurementInstalled{nullptr};

}  // namespace

std::string_view dependencyStatusName(DependencyStatus status) {
    auto i = static_cast<size_t>(status);
    return i < kStatusNames.size() ? kStatusNames[i] : "UnavailableOther";
}

std::optional<DependencyStatus> dependencyStatusFromName(std::string_view name) {
    for (size_t i = 0; i < kStatusNames.size(); ++i)
        if (kStatusNames[i] == name) return static_cast<DependencyStatus>(i);
    return std::nullopt;
}

// Read from the worker thread too (the check's continuation calls the service), hence the atomic.
AppMeasurementService& appMeasurement() {
    AppMeasurementService* s = gMeasurementInstalled.load(std::memory_order_acquire);
    return s ? *s : gNullMeasurement;
}

void setAppMeasurement(AppMeasurementService* service) { gMeasurementInstalled.store(service, std::memory_order_release); }

}  // namespace ff
