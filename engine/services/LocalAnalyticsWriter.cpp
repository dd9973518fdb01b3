/*
 * Builds a JSON line for each call and appends it to one file, opened at the first write and then
 * kept open. Encoding runs before the lock is taken; opening, writing, flushing and the failure
 * flags sit under it. A failure goes through failLocked, which closes the file so that the next
 * write starts again with making the folder.
 */
#include "engine/services/LocalAnalyticsWriter.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace ff {

namespace fs = std::filesystem;

LocalAnalyticsWriter::LocalAnalyticsWriter(const std::string& dataDir, const std::string& fileName, std::string service)
    : folder_((fs::path(dataDir) / "analytics").string()),
      path_((fs::path(dataDir) / "analytics" / fileName).string()),
      service_(std::move(service)) {}

LocalAnalyticsWriter::~LocalAnalyticsWriter() {
    if (file_) std::fclose(file_);
}

bool LocalAnalyticsWriter::failed() const {
    std::lock_guard lock(mutex_);
    return failed_;
}

std::string LocalAnalyticsWriter::utcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t secs = system_clock::to_time_t(now);
    // Taken from the same reading as secs, so the fraction belongs to that second: 61250 ms since
    // the epoch leaves 250, printed as .250Z.
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    if (ms < 0) ms += 1000;
    std::tm tm{};
    gmtime_r(&secs, &tm);
    char buf[40];
    size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms));
    return buf;
}

// Needs mutex_ held by the caller and must not lock it again, as it is not recursive. failed_ is
// not lowered by a later success, and logged_ keeps a full disk from adding a log message per
// call.
void LocalAnalyticsWriter::failLocked(const std::string& reason) {
    failed_ = true;
    if (file_) {
        std::fclose(file_);  // reopened by the next write, in case the disk has room again
        file_ = nullptr;
    }
    if (logged_) return;
    logged_ = true;
    log::message("Analytics: cannot write " + path_ + " (" + reason +
                 "); analytics lines of this run may be missing from it");
}

bool LocalAnalyticsWriter::openLocked() {
    if (file_) return true;
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        failLocked("cannot make the folder: " + ec.message());
        return false;
    }
    file_ = std::fopen(path_.c_str(), "a");
    if (!file_) {
        failLocked(std::error_code(errno, std::generic_category()).message());
        return false;
    }
    return true;
}

void LocalAnalyticsWriter::write(std::string_view call, std::string_view name, const nlohmann::ordered_json& params) {
    std::string line;
    try {
        nlohmann::ordered_json j;
        j["time"] = utcNow();
        j["service"] = service_;
        j["call"] = call;
        j["name"] = name;
        j["params"] = params.is_null() ? nlohmann::ordered_json::object() : params;
        // Texts from the game are expected to be UTF-8; a stray byte is replaced rather than thrown on.
        line = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } catch (const std::exception& e) {
        std::lock_guard lock(mutex_);
        failLocked(std::string("cannot encode the line: ") + e.what());
        return;
    }
    line += '\n';

    std::lock_guard lock(mutex_);
    if (!openLocked()) return;
    errno = 0;
    bool ok = std::fwrite(line.data(), 1, line.size(), file_) == line.size();
    // fflush stands first so that it runs even after a short fwrite; a full disk may show only
    // here, since fwrite can succeed by just filling the buffer.
    ok = std::fflush(file_) == 0 && ok;
    if (!ok) {
        // A stream may fail without setting errno; zero would read as success in the message, so
        // EIO stands in.
        int err = errno ? errno : EIO;
        failLocked(std::error_code(err, std::generic_category()).message());
    }
}

}  // namespace ff
