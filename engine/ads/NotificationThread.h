// A worker thread that delivers a network's notifications off the main thread, as a real SDK's
// callbacks arrive. Started at the first post; the owner waits for it to go idle each tick so that runs
// stay reproducible while the hand-off itself still crosses threads.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace ff {

class NotificationThread {
public:
    NotificationThread() = default;
    ~NotificationThread();
    NotificationThread(const NotificationThread&) = delete;
    NotificationThread& operator=(const NotificationThread&) = delete;

    void post(std::function<void()> fn);  // main thread
    void waitIdle();                      // returns once everything posted so far has run

private:
    void run();
    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::function<void()>> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace ff
