// The debug log. One mutex keeps each line whole and in order across threads (the ad simulators
// report from worker threads). A sink must not log itself: it runs under that mutex.
//
// Lines often carry outside text (a file's contents, a configuration value): control characters are
// written as escapes, so one message is always one line, and a line is cut at kMaxLineBytes. The file
// is rotated at kMaxFileBytes: the full one becomes "<path>.1" (replacing the one before).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/log.h"

namespace ff {

namespace {

constexpr size_t kMaxLineBytes = 4096;
constexpr long kMaxFileBytes = 2L << 20;

// The line as written: escapes for control bytes, cut (at a character boundary) when too long.
std::string printable(std::string_view line) {
    std::string out;
    out.reserve(std::min(line.size(), kMaxLineBytes) + 8);
    size_t i = 0;
    for (; i < line.size() && out.size() < kMaxLineBytes; ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (i < line.size()) {
        // Back to the start of a UTF-8 sequence, so the cut leaves no broken character.
        while (i > 0 && (static_cast<unsigned char>(line[i]) & 0xC0) == 0x80) {
            --i;
            out.pop_back();
        }
        out += " ... (" + std::to_string(line.size() - i) + " more bytes)";
    }
    return out;
}

void writeToStderr(std::string_view line) {
    std::string whole(line);
    whole += '\n';
    std::fwrite(whole.data(), 1, whole.size(), stderr);
}

struct LogState {
    std::mutex mutex;
    LogSink sink = writeToStderr;
    std::FILE* file = nullptr;
    std::string path;
    long fileBytes = 0;
    ~LogState() {
        if (file) std::fclose(file);
    }
};

LogState& state() {
    static LogState s;
    return s;
}

// Caller holds the mutex. Opens path for appending and notes how much it holds.
bool openFile(LogState& s) {
    s.file = std::fopen(s.path.c_str(), "ae");
    if (!s.file) return false;
    std::fseek(s.file, 0, SEEK_END);
    s.fileBytes = std::ftell(s.file);
    return true;
}

// Caller holds the mutex.
void emit(LogState& s, std::string_view raw) {
    const std::string line = printable(raw);
    if (s.sink) s.sink(line);
    if (!s.file) return;
    if (s.fileBytes > 0 && s.fileBytes + static_cast<long>(line.size()) + 1 > kMaxFileBytes) {
        std::fclose(s.file);
        s.file = nullptr;
        std::rename(s.path.c_str(), (s.path + ".1").c_str());
        if (!openFile(s)) return;
    }
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    // Flushed per line so the log survives a crash right after it.
    std::fflush(s.file);
    s.fileBytes += static_cast<long>(line.size()) + 1;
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
    s.path = path;
    if (path.empty()) return;
    if (!openFile(s)) emit(s, "Cannot open log file " + path + " (" + std::strerror(errno) + "); logging to it is off");
}

}  // namespace ff
