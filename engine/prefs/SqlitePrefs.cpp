#include "engine/prefs/SqlitePrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>

#include "platform/log.h"

namespace ff {

namespace {

// Files SQLite keeps beside the database; they belong to it and move with it.
constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};
// How long to wait for another connection's lock before giving up (ms).
constexpr int kBusyTimeoutMs = 2000;
// Value kinds in the prefs table.
constexpr int kKindInt = 0;
constexpr int kKindFloat = 1;
constexpr int kMaxFailuresLogged = 3;

bool pathExists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::string parentOf(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Makes a rename or a new file in dir durable: without it a power loss can undo the directory entry.
void syncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

void syncFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// rename() that refuses to replace an existing target, so a kept-aside file is never overwritten.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // File systems without RENAME_NOREPLACE: the caller already picked a name nobody uses.
    if (pathExists(to)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

// A name beside path that neither exists nor has side files: "<path>.damaged-<unix time>[-n]".
std::string freeDamagedName(const std::string& path) {
    const std::string base = path + ".damaged-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 0;; ++n) {
        std::string candidate = n == 0 ? base : base + "-" + std::to_string(n);
        bool taken = pathExists(candidate);
        for (const char* s : kSideSuffixes) taken = taken || pathExists(candidate + s);
        if (!taken) return candidate;
    }
}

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

// What we learnt about an existing file before using it.
struct Inspection {
    enum class Verdict { Healthy, Damaged, Busy } verdict = Verdict::Damaged;
    std::string reason;     // for Damaged: what is wrong, as "is …" text
    sqlite3* db = nullptr;  // for Healthy: the open connection
};

bool isBusy(int rc) {
    rc &= 0xff;
    return rc == SQLITE_BUSY || rc == SQLITE_LOCKED;
}

// Looks at path without changing it: the plain-file checks first, then SQLite's own quick_check and our
// version row. Checkpoint-on-close is off until the file is accepted, so a rejected file is left
// byte for byte as it was found.
Inspection inspect(const std::string& path) {
    Inspection r;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        r.reason = std::string("cannot be read (") + std::strerror(errno) + ")";
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.reason = "is not a regular file";
        return r;
    }
    if (st.st_size == 0) {
        // We only ever put complete stores at path, so an empty one is a lost file, not a new one.
        r.reason = "is empty (zero length)";
        return r;
    }
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        r.reason = std::string("cannot be read (") + std::strerror(errno) + ")";
        return r;
    }
    char header[16] = {};
    ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) {
        r.reason = "is not a SQLite database";
        return r;
    }

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    auto fail = [&](std::string reason) {
        const bool busy = isBusy(sqlite3_extended_errcode(db));
        r.verdict = busy ? Inspection::Verdict::Busy : Inspection::Verdict::Damaged;
        r.reason = busy ? std::string(sqlite3_errmsg(db)) : std::move(reason);
        sqlite3_close_v2(db);
        return r;
    };
    if (rc != SQLITE_OK) return fail(std::string("cannot be opened (") + sqlite3_errmsg(db) + ")");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    sqlite3_stmt* st1 = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st1, nullptr) != SQLITE_OK)
        return fail(std::string("is damaged (") + sqlite3_errmsg(db) + ")");
    rc = sqlite3_step(st1);
    const char* first = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st1, 0)) : nullptr;
    std::string check = first ? first : "";
    sqlite3_finalize(st1);
    if (rc != SQLITE_ROW) return fail(std::string("is damaged (") + sqlite3_errmsg(db) + ")");
    if (check != "ok") return fail("is damaged (integrity check: " + check + ")");

    sqlite3_stmt* st2 = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE key = 'schema_version'", -1, &st2, nullptr) != SQLITE_OK)
        return fail("has no version row");
    rc = sqlite3_step(st2);
    sqlite3_int64 version = rc == SQLITE_ROW ? sqlite3_column_int64(st2, 0) : 0;
    sqlite3_finalize(st2);
    if (rc != SQLITE_ROW) return fail("has no version row");
    if (version != SqlitePrefs::kSchemaVersion) return fail("has unknown version " + std::to_string(version));

    r.verdict = Inspection::Verdict::Healthy;
    r.db = db;
    return r;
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
bool createFresh(const std::string& path, std::string& error) {
    const std::string tmp = path + ".new";
    ::unlink(tmp.c_str());
    for (const char* s : kSideSuffixes) ::unlink((tmp + s).c_str());

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(tmp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return false;
    }
    bool ok = configure(db) &&
              exec(db,
                   "BEGIN;"
                   "CREATE TABLE meta(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
                   "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value)"
                   " WITHOUT ROWID;") &&
              exec(db, ("INSERT INTO meta VALUES('schema_version', " + std::to_string(SqlitePrefs::kSchemaVersion) +
                        ");COMMIT;")
                           .c_str());
    if (!ok) error = sqlite3_errmsg(db);
    // The last close checkpoints the WAL into the file and removes it.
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

// Moves path (when present) and its side files to a fresh "<path>.damaged-…" name. Returns that name,
// or empty with error set when the main file could not be moved.
std::string moveAside(const std::string& path, std::string& error) {
    const std::string target = freeDamagedName(path);
    if (pathExists(path) && !renameNoReplace(path, target)) {
        error = std::strerror(errno);
        return {};
    }
    for (const char* s : kSideSuffixes) {
        if (pathExists(path + s)) renameNoReplace(path + s, target + s);
    }
    syncDir(parentOf(path));
    return target;
}

}  // namespace

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(parentOf(path), ignored);

    bool hasSideFiles = false;
    for (const char* s : kSideSuffixes) hasSideFiles = hasSideFiles || pathExists(path + s);

    if (pathExists(path)) {
        Inspection in = inspect(path);
        if (in.verdict == Inspection::Verdict::Healthy) {
            if (configure(in.db)) {
                std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(path, in.db));
                if (store->prepare()) return store;
                in.reason = "is missing its tables";
                // Close without checkpointing, so the file is kept exactly as found.
                sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                store.reset();
            } else {
                in.reason = std::string("cannot be set up (") + sqlite3_errmsg(in.db) + ")";
                sqlite3_db_config(in.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
                sqlite3_close_v2(in.db);
            }
        } else if (in.verdict == Inspection::Verdict::Busy) {
            log::message("Saved state " + path + " is in use by another program (" + in.reason +
                         "); this session keeps its progress in memory only");
            return nullptr;
        }
        std::string error;
        std::string kept = moveAside(path, error);
        if (kept.empty()) {
            log::message("Saved state " + path + " " + in.reason + " and could not be moved aside (" + error +
                         "); this session keeps its progress in memory only");
            return nullptr;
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
    if (!createFresh(path, error)) {
        log::message("Saved state " + path + " cannot be created (" + error +
                     "); this session keeps its progress in memory only");
        return nullptr;
    }
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK || !configure(db)) {
        log::message("Saved state " + path + " cannot be opened (" + sqlite3_errmsg(db) +
                     "); this session keeps its progress in memory only");
        sqlite3_close_v2(db);
        return nullptr;
    }
    std::unique_ptr<SqlitePrefs> store(new SqlitePrefs(path, db));
    if (!store->prepare()) {
        log::message("Saved state " + path + " cannot be used (" + sqlite3_errmsg(db) +
                     "); this session keeps its progress in memory only");
        return nullptr;
    }
    return store;
}

SqlitePrefs::SqlitePrefs(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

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
                              &all_, nullptr) == SQLITE_OK;
}

namespace {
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
}  // namespace

bool SqlitePrefs::read(std::string_view key, Entry& out) {
    bindKey(get_, key);
    int rc = sqlite3_step(get_);
    if (rc == SQLITE_ROW) readValue(get_, 0, out);
    sqlite3_reset(get_);
    sqlite3_clear_bindings(get_);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE && failuresLogged_ < kMaxFailuresLogged) {
        ++failuresLogged_;
        log::message("Saved state " + path_ + ": reading \"" + std::string(key) + "\" failed (" + sqlite3_errmsg(db_) +
                     ")");
    }
    return rc == SQLITE_ROW;
}

void SqlitePrefs::write(std::string_view key, bool isFloat, int32_t i, float f) {
    bindKey(set_, key);
    sqlite3_bind_int(set_, 2, isFloat ? kKindFloat : kKindInt);
    if (!isFloat)
        sqlite3_bind_int(set_, 3, i);
    else if (std::isnan(f))
        sqlite3_bind_null(set_, 3);
    else
        sqlite3_bind_double(set_, 3, f);
    // Autocommit: this step is the whole transaction, synced to disk before it returns.
    int rc = sqlite3_step(set_);
    sqlite3_reset(set_);
    sqlite3_clear_bindings(set_);
    if (rc != SQLITE_DONE && failuresLogged_ < kMaxFailuresLogged) {
        ++failuresLogged_;
        log::message("Saved state " + path_ + ": writing \"" + std::string(key) + "\" failed (" + sqlite3_errmsg(db_) +
                     ")" + (failuresLogged_ == kMaxFailuresLogged ? "; further failures are not logged" : ""));
    }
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
    std::vector<Entry> out;
    while (sqlite3_step(all_) == SQLITE_ROW) {
        Entry e;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(all_, 0));
        e.key.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(all_, 0)));
        readValue(all_, 1, e);
        out.push_back(std::move(e));
    }
    sqlite3_reset(all_);
    return out;
}

std::unique_ptr<Prefs> openSqlitePrefs(const std::string& path) {
    if (auto store = SqlitePrefs::open(path)) return store;
    return makeMemoryPrefs();
}

}  // namespace ff
