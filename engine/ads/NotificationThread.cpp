/*
 * Runs posted functions one at a time, in order, on a lazily started thread.
 */
#include "engine/ads/NotificationThread.h"

namespace ff {

// Functions still queued are run before the join returns, as run() leaves only on an empty queue.
NotificationThread::~NotificationThread() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void NotificationThread::post(std::function<void()> fn) {
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(fn));
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

// Not for use inside a posted function: busy_ stays true until that function returns.
void NotificationThread::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !busy_; });
}

void NotificationThread::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping with nothing left
        auto fn = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        // Unlocked so that the function may itself call post().
        lock.unlock();
        fn();
        lock.lock();
        busy_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace ff
