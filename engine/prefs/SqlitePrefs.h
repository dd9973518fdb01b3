// The saved game state on disk: one SQLite file, WAL journal with synchronous=FULL, so every write has
// reached the disk when setInt/setFloat returns (survives a killed process and a power loss).
//
// A file that is not a healthy store of ours (zero length, garbage, truncated, unreadable, a database
// without our version row, an unknown version) is never crashed on and never silently emptied: it is
// renamed to "<path>.damaged-<unix time>[-n]" together with its -wal/-shm/-journal side files, one log
// line names both paths, and a fresh store is created at <path>.
//
// Calling context: main thread only (one connection, no locking of our own).
#pragma once

#include <memory>
#include <string>

#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ff {

class SqlitePrefs : public Prefs {
public:
    // Layout version of the file, kept in table meta under "schema_version".
    static constexpr int kSchemaVersion = 1;

    // Opens the store at path, creating it (and missing parent folders) when there is none, setting a
    // damaged file aside as described above. Returns null only when no store can be made at path at
    // all (folder not writable, disk full); the reason has been logged.
    static std::unique_ptr<SqlitePrefs> open(const std::string& path);

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    // A value stored with the other type is converted (int to float; float to int truncated toward
    // zero and clamped), so a key set from the command line as "1" still reads as 1.0.
    int32_t getInt(std::string_view key, int32_t absent = 0) override;
    void setInt(std::string_view key, int32_t value) override;
    float getFloat(std::string_view key, float absent = 0.0f) override;
    void setFloat(std::string_view key, float value) override;
    // Sorted by key.
    std::vector<Entry> entries() override;

    const std::string& path() const { return path_; }

private:
    SqlitePrefs(std::string path, sqlite3* db);
    bool prepare();
    // Reads key into out; false when absent or unreadable.
    bool read(std::string_view key, Entry& out);
    void write(std::string_view key, bool isFloat, int32_t i, float f);

    std::string path_;
    sqlite3* db_ = nullptr;
    // Prepared once, kept for the life of the store.
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    // Failed reads and writes are logged, but only the first few, so a full disk cannot flood the log.
    int failuresLogged_ = 0;
};

// The file store, or (when no file can be made at all) an in-memory store so the game still runs.
std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path);

}  // namespace ff
