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
// A write the disk refuses (I/O error, full disk) is not reported as stored: from that moment the
// session keeps all of its progress in memory (the file stays as it was after the last stored write),
// savingFailed() turns true and one log line says so. A read the disk refuses answers the value this
// session last knew. The environment variable FISTFALL_SAVE_FAULT ("write:33:kill", see FaultVfs.h)
// opens the file through the fault-injecting VFS, FISTFALL_SAVE_TRACE=<file> records every write
// (SaveTrace.h); both are read once, at open, and only the fault tests set them.
//
// Calling context: main thread only (one connection, no locking of our own).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/prefs/SaveTrace.h"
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
    bool keepsWrites() const override { return !readOnly_ && !failed_; }
    bool savingFailed() const override { return failed_; }

private:
    SqlitePrefs(std::string path, sqlite3* db, bool readOnly);
    bool prepare();
    // Reads every stored value into known_; false (known_ unchanged) when the disk failed.
    bool loadKnown();
    // Reads key into out; false when absent.
    bool read(std::string_view key, Entry& out);
    bool known(std::string_view key, Entry& out) const;
    void write(std::string_view key, bool isFloat, int32_t i, float f);
    // One statement; false (error kept) when it failed.
    bool step(sqlite3_stmt* st);
    void logFailure(const std::string& what);
    // The disk refused a write: this session keeps its progress in memory from here on.
    void keepInMemory(const std::string& what);
    void trace(const std::string& event) {
        if (trace_) trace_->line(event);
    }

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
    // Every value as this session last stored or read it whole: what reads answer once the disk fails.
    std::map<std::string, Entry, std::less<>> known_;
    bool failed_ = false;
    std::string lastError_;
    bool inBlock_ = false;  // inside writeTogether
    bool blockFailed_ = false;
    std::string blockFailedAt_;  // the key of the first write that failed in the block
    std::vector<Entry> blockWrites_;
    std::unique_ptr<SaveTrace> trace_;
};

// The file store, or (when no file can be had at all) an in-memory store so the game still runs; that
// one answers savingFailed() true.
std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path, const SqlitePrefs::KeyCheck& keyKnown = {});

}  // namespace ff
