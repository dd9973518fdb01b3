#include "engine/prefs/SqlitePrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/prefs/FaultVfs.h"
#include "platform/log.h"

namespace ff {

namespace {

using namespace savefile;

// Value kinds in the prefs table.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kMaxFailuresLogged = 3;

int32_t saturateToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);  // truncates toward zero
}

int32_t saturateToInt(sqlite3_int64 v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// One row's value as the entry it was written as. A float NaN is stored as NULL by SQLite.
void readValue(sqlite3_stmt* st, int kindCol, Prefs::Entry& out) {
    const int valueCol = kindCol + 1;
    const int type = sqlite3_column_type(st, valueCol);
    out.isFloat = sqlite3_column_int(st, kindCol) == kKindFloat;
    if (out.isFloat) {
        out.f = type == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                    : static_cast<float>(sqlite3_column_double(st, valueCol));
    } else {
        // An outside tool may have put a real or a 64-bit number under an int key.
        out.i = type == SQLITE_FLOAT ? saturateToInt(sqlite3_column_double(st, valueCol))
                                     : saturateToInt(sqlite3_column_int64(st, valueCol));
    }
}

void bindKey(sqlite3_stmt* st, std::string_view key) {
    // A null data pointer would bind SQL NULL; an empty key is still a key.
    sqlite3_bind_text(st, 1, key.data() ? key.data() : "", static_cast<int>(key.size()), SQLITE_STATIC);
}

// Per-connection settings, and turning checkpoint-on-close back on for an accepted file.
bool configure(sqlite3* db) {
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &st, nullptr) != SQLITE_OK) return false;
    const char* mode =
        sqlite3_step(st) == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : nullptr;
    bool wal = mode && std::strcmp(mode, "wal") == 0;
    sqlite3_finalize(st);
    // FULL: each commit syncs the WAL, so a write survives a power loss, not only a killed process.
    return wal && exec(db, "PRAGMA synchronous=FULL");
}

// Builds an empty store beside path and renames it into place, so a file at path is always complete:
// a crash half way leaves only "<path>.new", which holds nothing and is rebuilt next time.
bool createFresh(const std::string& path, std::string& error, const char* vfs) {
    const std::string tmp = path + ".new";
    ::unlink(tmp.c_str());
    for (const char* s : kSideSuffixes) ::unlink((tmp + s).c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return false;
    }
    // A rollback journal, not the WAL, while it is built: once COMMIT returns everything is in the file
    // itself (a checkpoint on close could fail unseen and leave the tables behind in "<path>.new-wal").
    bool ok = exec(db, "PRAGMA journal_mode=DELETE") && exec(db, "PRAGMA synchronous=FULL") &&
              exec(db,
                   "BEGIN;"
                   "CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                   " WITHOUT ROWID;") &&
              exec(db, ("INSERT INTO meta VALUES('schema_version', " + std::to_string(SqlitePrefs::kSchemaVersion) +
                        ");COMMIT;")
                           .c_str());
    if (!ok) error = sqlite3_errmsg(db);
    if (sqlite3_close_v2(db) != SQLITE_OK && ok) {
        ok = false;
        error = "close failed";
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return false;
    }
    syncFile(tmp);
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        ::unlink(tmp.c_str());
        return false;
    }
    syncDir(parentOf(path));
    return true;
}

bool diskError(sqlite3* db) {
    const int code = sqlite3_extended_errcode(db) & 0xff;
    return code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_NOMEM;
}

// The fault tests' hooks, from the environment: the VFS to open the save with (null: SQLite's own).
const char* faultVfs(std::unique_ptr<SaveTrace>& trace) {
    const char* vfs = nullptr;
    if (const char* text = std::getenv("FISTFALL_SAVE_FAULT"); text && *text) {
        std::string error;
        if (auto plan = faults::parsePlan(text, &error)) {
            vfs = faults::arm(*plan);
            log::message(std::string("Saved state: fault plan ") + text + " armed (FISTFALL_SAVE_FAULT)");
        } else {
            log::message(error + "; the save is opened without faults");
        }
    }
    if (const char* file = std::getenv("FISTFALL_SAVE_TRACE"); file && *file) {
        trace = SaveTrace::open(file);
        // Passing through, it counts the writes each trace line is numbered by.
        if (trace && !vfs) vfs = faults::passThrough();
    }
    return vfs;
}

std::string describe(const Prefs::Entry& e) {
    if (!e.isFloat) return "int " + e.key + " " + std::to_string(e.i);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(e.f));
    return "float " + e.key + " " + buf;
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::string& path, const KeyCheck& keyKnown) {
    std::error_code ignored;
    std::filesystem::create_directories(parentOf(path), ignored);
    std::unique_ptr<SaveTrace> trace;
    const char* vfs = faultVfs(trace);
    auto opened = [&](std::unique_ptr<SqlitePrefs> store) {
        if (trace) trace->line(!store ? "open memory" : store->readOnly_ ? "open readonly" : "open file");
        if (store) store->trace_ = std::move(trace);
        return store;
    };

    bool hasSideFiles = false;
    for (const char* s : kSideSuffixes) hasSideFiles = hasSideFiles || pathExists(path + s);

    if (pathExists(path)) {
        using Verdict = Inspection::Verdict;
        std::string whyReadOnly = writable(path) ? "" : "its file or folder cannot be written";
        Inspection in = inspect(path, kSchemaVersion, keyKnown, !whyReadOnly.empty(), vfs);
        // A disk error may pass (a flash card's bad moment): look once more before giving the session up.
        if (in.verdict == Verdict::Unreadable && in.diskError)
            in = inspect(path, kSchemaVersion, keyKnown, !whyReadOnly.empty(), vfs);
        if (in.verdict == Verdict::Unwritable) {
            whyReadOnly = in.reason;
            in = inspect(path, kSchemaVersion, keyKnown, true, vfs);
        } else if (in.verdict == Verdict::Healthy && whyReadOnly.empty() && !configure(in.db)) {
            // Healthy but unwilling to take writes here (journal mode, a full disk): still readable.
            whyReadOnly = std::string("it cannot be set up for writing: ") + sqlite3_errmsg(in.db);
            sqlite3_db_config(in.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            sqlite3_close_v2(in.db);
            in = inspect(path, kSchemaVersion, keyKnown, true, vfs);
        }
        if (in.verdict == Verdict::Healthy) {
            std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(path, in.db, !whyReadOnly.empty()));
            if (store->prepare()) {
                if (store->readOnly_)
                    log::message("Saved state " + path + " is read-only (" + whyReadOnly +
                                 "); this session reads it and keeps its changes in memory only");
                return opened(std::move(store));
            }
            in.verdict = Verdict::Damaged;
            in.reason = "is missing its tables";
            // Close without checkpointing, so the file is kept exactly as found.
            sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            store.reset();
        }
        if (in.verdict == Verdict::Busy) {
            log::message("Saved state " + path + " is in use by another program (" + in.reason +
                         "); this session keeps its progress in memory only");
            return opened(nullptr);
        }
        if (in.verdict != Verdict::Damaged) {
            log::message("Saved state " + path + " " + in.reason + "; this session keeps its progress in memory only");
            return opened(nullptr);
        }
        std::string error;
        std::string kept = moveAside(path, error);
        if (kept.empty()) {
            log::message("Saved state " + path + " " + in.reason + " and could not be moved aside (" + error +
                         "); this session keeps its progress in memory only");
            return opened(nullptr);
        }
        log::message("Saved state " + path + " " + in.reason + "; kept it as " + kept +
                     " and started a fresh saved state");
    } else if (hasSideFiles) {
        // A journal without its database could be replayed onto the new file: keep it apart instead.
        std::string error;
        std::string kept = moveAside(path, error);
        log::message("Saved state " + path + " is missing but its journal files remain; kept them as " + kept +
                     "-* and started a fresh saved state");
    }

    std::string error;
    if (!createFresh(path, error, vfs)) {
        log::message("Saved state " + path + " cannot be created (" + error +
                     "); this session keeps its progress in memory only");
        return opened(nullptr);
    }
    // Like an existing file's, an open the disk fails is tried once more.
    for (int attempt = 0;; ++attempt) {
        sqlite3* db = nullptr;
        std::string why;
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, vfs) == SQLITE_OK && configure(db)) {
            std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(path, db, false));
            if (store->prepare()) return opened(std::move(store));
            why = std::string("cannot be used (") + sqlite3_errmsg(db) + ")";
            const bool retry = attempt == 0 && diskError(db);
            store.reset();
            if (retry) continue;
        } else {
            why = std::string("cannot be opened (") + sqlite3_errmsg(db) + ")";
            const bool retry = attempt == 0 && diskError(db);
            sqlite3_close_v2(db);
            if (retry) continue;
        }
        log::message("Saved state " + path + " " + why + "; this session keeps its progress in memory only");
        return opened(nullptr);
    }
}

SqlitePrefs::SqlitePrefs(std::string path, sqlite3* db, bool readOnly)
    : path_(std::move(path)), db_(db), readOnly_(readOnly) {}

SqlitePrefs::~SqlitePrefs() {
    sqlite3_finalize(get_);
    sqlite3_finalize(set_);
    sqlite3_finalize(all_);
    sqlite3_close_v2(db_);
}

bool SqlitePrefs::prepare() {
    return sqlite3_prepare_v3(db_, "SELECT kind, value FROM prefs WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &get_,
                              nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_,
                              "INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3)"
                              " ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                              -1, SQLITE_PREPARE_PERSISTENT, &set_, nullptr) == SQLITE_OK &&
           sqlite3_prepare_v3(db_, "SELECT key, kind, value FROM prefs ORDER BY key", -1, SQLITE_PREPARE_PERSISTENT,
                              &all_, nullptr) == SQLITE_OK &&
           loadKnown();
}

bool SqlitePrefs::loadKnown() {
    std::map<std::string, Entry, std::less<>> all;
    int rc;
    while ((rc = sqlite3_step(all_)) == SQLITE_ROW) {
        Entry e;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
        e.key.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(all_, 0)));
        readValue(all_, 1, e);
        all.insert_or_assign(e.key, std::move(e));
    }
    sqlite3_reset(all_);
    // A read cut short by the disk keeps what was known before.
    if (rc != SQLITE_DONE) return false;
    known_ = std::move(all);
    return true;
}

void SqlitePrefs::logFailure(const std::string& what) {
    if (failuresLogged_ >= kMaxFailuresLogged) return;
    ++failuresLogged_;
    log::message("Saved state " + path_ + ": " + what + " failed (" + sqlite3_errmsg(db_) + ")" +
                 (failuresLogged_ == kMaxFailuresLogged ? "; further failures are not logged" : ""));
}

void SqlitePrefs::keepInMemory(const std::string& what) {
    failed_ = true;
    log::message("Saved state " + path_ + ": " + what + " failed (" + lastError_ +
                 "); this session keeps its progress in memory from here on");
}

bool SqlitePrefs::known(std::string_view key, Entry& out) const {
    auto it = known_.find(key);
    if (it == known_.end()) return false;
    out = it->second;
    return true;
}

bool SqlitePrefs::read(std::string_view key, Entry& out) {
    if (failed_) return known(key, out);
    if (readOnly_) {
        if (auto it = unsaved_.find(key); it != unsaved_.end()) {
            out = it->second;
            return true;
        }
    }
    bindKey(get_, key);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) readValue(get_, 0, out);
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) return rc == SQLITE_ROW;
    // The disk did not answer: the value as this session last knew it, not a default that would
    // look like lost progress (a "First" read as 0 would start the game over).
    logFailure("reading \"" + std::string(key) + "\"");
    return known(key, out);
}

bool SqlitePrefs::step(sqlite3_stmt* st) {
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_DONE) lastError_ = sqlite3_errmsg(db_);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE;
}

void SqlitePrefs::write(std::string_view key, bool isFloat, int32_t i, float f) {
    Entry e{std::string(key), isFloat, isFloat ? 0 : i, isFloat ? f : 0.0f};
    if (readOnly_) {
        unsaved_.insert_or_assign(e.key, e);
        return;
    }
    trace("try " + describe(e));
    if (failed_) {
        trace("lost");
        known_.insert_or_assign(e.key, std::move(e));
        return;
    }
    bindKey(set_, key);
    sqlite3_bind_int(set_, 2, isFloat ? kKindFloat : kKindInt);
    if (!isFloat)
        sqlite3_bind_int(set_, 3, i);
    else if (std::isnan(f))
        sqlite3_bind_null(set_, 3);
    else
        sqlite3_bind_double(set_, 3, f);
    // Outside writeTogether this step is the whole transaction, synced to disk before it returns. In a
    // block after a failure nothing more is run: SQLite may have ended the transaction, and a write
    // then would be stored on its own, half a block.
    const bool stored = inBlock_ && blockFailed_ ? (sqlite3_clear_bindings(set_), false) : step(set_);
    if (inBlock_) {
        if (!stored && !blockFailed_) blockFailedAt_ = e.key;
        blockFailed_ = blockFailed_ || !stored;
        blockWrites_.push_back(std::move(e));
        return;
    }
    if (stored) {
        trace("saved");
    } else {
        keepInMemory("writing \"" + e.key + "\"");
        trace("lost");
    }
    known_.insert_or_assign(e.key, std::move(e));
}

void SqlitePrefs::writeTogether(const std::function<void()>& writes) {
    if (readOnly_ || failed_ || inBlock_) {
        writes();
        return;
    }
    if (!exec(db_, "BEGIN IMMEDIATE")) {
        lastError_ = sqlite3_errmsg(db_);
        // Writes one by one could leave half of the block: store none of it.
        keepInMemory("starting a block of writes");
        writes();
        return;
    }
    trace("begin");
    inBlock_ = true;
    blockFailed_ = false;
    blockWrites_.clear();
    try {
        writes();
    } catch (...) {
        inBlock_ = false;
        exec(db_, "ROLLBACK");
        trace("lost");
        throw;
    }
    inBlock_ = false;
    bool stored = !blockFailed_ && exec(db_, "COMMIT");
    if (!stored) {
        if (!blockFailed_) lastError_ = sqlite3_errmsg(db_);
        // After some errors SQLite has rolled back already; then this one fails harmlessly.
        exec(db_, "ROLLBACK");
        keepInMemory(blockFailed_ ? "a block of writes (at \"" + blockFailedAt_ + "\"; none of it was stored)"
                                  : "committing a block of writes (none of them was stored)");
    }
    trace(stored ? "commit" : "lost");
    for (Entry& e : blockWrites_) known_.insert_or_assign(e.key, std::move(e));
    blockWrites_.clear();
}

int32_t SqlitePrefs::getInt(std::string_view key, int32_t absent) {
    Entry e;
    if (!read(key, e)) return absent;
    return e.isFloat ? saturateToInt(static_cast<double>(e.f)) : e.i;
}

void SqlitePrefs::setInt(std::string_view key, int32_t value) { write(key, false, value, 0.0f); }

float SqlitePrefs::getFloat(std::string_view key, float absent) {
    Entry e;
    if (!read(key, e)) return absent;
    return e.isFloat ? e.f : static_cast<float>(e.i);
}

void SqlitePrefs::setFloat(std::string_view key, float value) { write(key, true, 0, value); }

std::vector<Prefs::Entry> SqlitePrefs::entries() {
    std::map<std::string, Entry, std::less<>> merged;
    if (failed_ || !loadKnown()) {
        // The disk failed (now or earlier): what this session knows.
        merged = known_;
    } else {
        merged = known_;
        for (const auto& [key, e] : unsaved_) merged.insert_or_assign(key, e);
    }
    std::vector<Entry> out;
    out.reserve(merged.size());
    for (auto& [key, e] : merged) out.push_back(std::move(e));
    return out;
}

std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path, const SqlitePrefs::KeyCheck& keyKnown) {
    if (auto store = SqlitePrefs::open(path, keyKnown)) return store;
    return makeMemoryPrefs(/*afterFailure=*/true);
}

}  // namespace ff
