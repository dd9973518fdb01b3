// The saved game state on disk: one SQLite file, WAL journal with synchronous=FULL, so every write has
// reached the disk when setInt/setFloat returns (survives a killed process and a power loss).
//
// A file that is not a healthy store of ours (zero length, garbage, cut short, a database without our
// version row, an unknown version, a key the game never writes) is never crashed on and never silently
// emptied: it is renamed to "<path>.damaged-<unix time>[-n]" together with its -wal/-shm/-journal side
// files, one log line names both paths, and a fresh store is created at <path>.
//
// A healthy file that this process may not write (read-only file or folder) is opened for reading, and
// one log line says so: the game sees the saved progress, and this session's changes stay in memory.
//
// Calling context: main thread only (one connection, no locking of our own).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/prefs/SqliteSaveFile.h"
#include "platform/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ff {

class SqlitePrefs : public Prefs {
public:
    // Layout version of the file, kept in table meta under "schema_version".
    static constexpr int kSchemaVersion = 1;

    using KeyCheck = savefile::KeyCheck;

    // Opens the store at path, creating it (and missing parent folders) when there is none, setting a
    // damaged file aside as described above; with keyKnown, a stored key it refuses is damage. Returns
    // null only when no store can be had at path at all (no file and a folder that cannot take one, a
    // file another program holds, disk full); the reason has been logged.
    static std::unique_ptr<SqlitePrefs> open(const std::string& path, const KeyCheck& keyKnown = {});

    ~SqlitePrefs() override;
    SqlitePrefs(const SqlitePrefs&) = delete;
    SqlitePrefs& operator=(const SqlitePrefs&) = delete;

    // A value stored with the other type is converted (int to float; float to int truncated toward
    // zero and clamped), so a key set from the command line as "1" still reads as 1.0.
    int32_t getInt(std::string_view key, int32_t absent = 0) override;
    void setInt(std::string_view key, int32_t value) override;
    float getFloat(std::string_view key, float absent = 0.0f) override;
    void setFloat(std::string_view key, float value) override;
    // One transaction; a failed write inside rolls all of it back (logged).
    void writeTogether(const std::function<void()>& writes) override;
    // Sorted by key.
    std::vector<Entry> entries() override;

    const std::string& path() const { return path_; }
    // Opened for reading only: writes are kept in memory for this session.
    bool readOnly() const { return readOnly_; }
    bool keepsWrites() const override { return !readOnly_; }

private:
    SqlitePrefs(std::string path, sqlite3* db, bool readOnly);
    bool prepare();
    // Reads key into out; false when absent or unreadable.
    bool read(std::string_view key, Entry& out);
    void write(std::string_view key, bool isFloat, int32_t i, float f);
    void logFailure(const std::string& what);

    std::string path_;
    sqlite3* db_ = nullptr;
    // Prepared once, kept for the life of the store.
    sqlite3_stmt* get_ = nullptr;
    sqlite3_stmt* set_ = nullptr;
    sqlite3_stmt* all_ = nullptr;
    // Failed reads and writes are logged, but only the first few, so a full disk cannot flood the log.
    int failuresLogged_ = 0;
    bool readOnly_ = false;
    std::map<std::string, Entry, std::less<>> unsaved_;  // read-only: this session's writes
    bool inBlock_ = false;                               // inside writeTogether
    bool blockFailed_ = false;
};

// The file store, or (when no file can be had at all) an in-memory store so the game still runs.
std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path, const SqlitePrefs::KeyCheck& keyKnown = {});

}  // namespace ff
