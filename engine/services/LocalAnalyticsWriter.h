// Appends one JSON object a line to <data-dir>/analytics/<file>, for the local analytics services.
// Each line reads {"time": UTC ISO-8601 with milliseconds, "service", "call", "name", "params"} in that
// order, and is flushed when write() returns, so a person can follow the file while the game runs.
//
// A failure to write (the folder cannot be made, the disk is full) is logged once per writer and then
// swallowed: analytics never reach the player. Later lines are still tried, so a freed disk recovers.
// Calling context: any thread (lines are written whole, under a lock).
#pragma once

#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace ff {

class LocalAnalyticsWriter {
public:
    // `service` is the text of every line's "service" field ("game", "measurement", "metrics").
    LocalAnalyticsWriter(const std::string& dataDir, const std::string& fileName, std::string service);
    ~LocalAnalyticsWriter();
    LocalAnalyticsWriter(const LocalAnalyticsWriter&) = delete;
    LocalAnalyticsWriter& operator=(const LocalAnalyticsWriter&) = delete;

    void write(std::string_view call, std::string_view name, const nlohmann::ordered_json& params);

    const std::string& path() const { return path_; }
    bool failed() const;  // some write has failed since the writer was made

    // "2026-03-01T12:00:00.250Z": the current UTC wall time.
    static std::string utcNow();

private:
    bool openLocked();
    void failLocked(const std::string& reason);

    std::string folder_;
    std::string path_;
    std::string service_;
    mutable std::mutex mutex_;
    std::FILE* file_ = nullptr;
    bool failed_ = false;
    bool logged_ = false;
};

}  // namespace ff
