// The debug log. One mutex keeps each line whole and in order across threads (the ad simulators
// report from worker threads). A sink must not log itself: it runs under that mutex.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/log.h"

namespace ff {

namespace {

void writeToStderr(std::string_view line) {
    std::string whole(line);
    whole += '\n';
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

struct LogState {
    std::mutex mutex;
    LogSink sink = writeToStderr;
    std::FILE* file = nullptr;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& state() {
    static LogState s;
    return s;
}

// Caller holds the mutex.
void emit(LogState& s, std::string_view line) {
    if (s.sink) s.sink(line);
    if (s.file) {
        std::fwrite(line.data(), 1, line.size(), s.file);
        std::fputc('\n', s.file);
        // Flushed per line so the log survives a crash right after it.
        std::fflush(s.file);
    }
}

}  // namespace

namespace log {

void message(std::string_view line) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    emit(s, line);
}

void exception(std::string_view what, std::string_view context) {
    std::string line = "Exception: ";
    line += what;
    if (!context.empty()) {
        line += " (on ";
        line += context;
        line += ')';
    }
    message(line);
}

}  // namespace log

void setLogSink(LogSink sink) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.sink = sink ? std::move(sink) : LogSink(writeToStderr);
}

void setLogFile(const std::string& path) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) return;
    s.file = std::fopen(path.c_str(), "ae");
    if (!s.file) emit(s, "Cannot open log file " + path + " (" + std::strerror(errno) + "); logging to it is off");
}

}  // namespace ff
