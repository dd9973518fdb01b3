/*
 * Records each measurement call in order and answers dependency checks either on a worker thread
 * or, while they are held, when completeChecks is called. One mutex guards the call list, the
 * settings and both queues, but the continuations run outside it because they may call back into
 * the recorder. The destructor joins the workers, since destroying a joinable std::thread ends the
 * program.
 */
#include "platform/testing/AppMeasurementRecorder.h"

namespace ff {

AppMeasurementRecorder::~AppMeasurementRecorder() { waitForChecks(); }

void AppMeasurementRecorder::setStatus(DependencyStatus status) {
    std::lock_guard lock(mutex_);
    status_ = status;
}

DependencyStatus AppMeasurementRecorder::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

// Turning the hold off does not release checks already held; they wait for completeChecks.
void AppMeasurementRecorder::setHoldChecks(bool hold) {
    std::lock_guard lock(mutex_);
    hold_ = hold;
}

std::vector<AppMeasurementRecorder::Call> AppMeasurementRecorder::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<AppMeasurementRecorder::Call> AppMeasurementRecorder::events() const {
    std::lock_guard lock(mutex_);
    std::vector<Call> out;
    for (const Call& c : calls_)
        if (c.call == "logEvent") out.push_back(c);
    return out;
}

std::optional<bool> AppMeasurementRecorder::collectionEnabled() const {
    std::lock_guard lock(mutex_);
    // Searched from the end, so the latest switch wins; after clear() the answer is empty again
    // until the next switch.
    for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
        if (it->call == "setCollectionEnabled") return it->value == "true";
    return std::nullopt;
}

void AppMeasurementRecorder::clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// A continuation running on a worker must not call this: it would try to join its own thread.
void AppMeasurementRecorder::waitForChecks() {
    // Joined outside the lock: the continuations call back into this recorder, and may even start
    // another check, hence the loop.
    for (;;) {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        if (workers.empty()) return;
        for (std::thread& t : workers) t.join();
    }
}

int AppMeasurementRecorder::completeChecks() {
    std::vector<std::function<void(DependencyStatus)>> held;
    DependencyStatus status;
    {
        std::lock_guard lock(mutex_);
        // Swapped out first, so a check that a continuation starts while the hold is on lands in
        // held_ for the next call instead of changing the list being walked.
        held.swap(held_);
        status = status_;
    }
    for (auto& c : held)
        if (c) c(status);
    return static_cast<int>(held.size());
}

int AppMeasurementRecorder::pendingChecks() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(held_.size());
}

void AppMeasurementRecorder::checkAndFixDependencies(std::function<void(DependencyStatus)> continuation) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"checkAndFixDependencies", "", "", {}});
    if (hold_) {
        held_.push_back(std::move(continuation));
        return;
    }
    // Read now, so a later setStatus does not change this answer; a held check takes the status at
    // completion instead.
    DependencyStatus status = status_;
    workers_.emplace_back([c = std::move(continuation), status] {
        if (c) c(status);
    });
}

void AppMeasurementRecorder::setCollectionEnabled(bool enabled) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"setCollectionEnabled", "", enabled ? "true" : "false", {}});
}

void AppMeasurementRecorder::setUserProperty(const std::string& name, const std::string& value) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"setUserProperty", name, value, {}});
}

void AppMeasurementRecorder::logEvent(const std::string& name, const std::vector<MeasurementParam>& params) {
    std::lock_guard lock(mutex_);
    calls_.push_back({"logEvent", name, "", params});
}

}  // namespace ff
