#include "engine/prefs/SqliteSaveFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace ff::savefile {

namespace {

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

uint32_t be16(const unsigned char* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t be32(const unsigned char* p) { return (be16(p) << 16) | be16(p + 2); }

// A write-ahead journal with at least one frame after its 32-byte header: SQLite replays it on open.
bool journalHasFrames(const std::string& path) {
    struct stat st;
    return ::stat((path + "-wal").c_str(), &st) == 0 && st.st_size > 32;
}

// The plain-file checks; empty when the file may go on to SQLite.
std::string plainFileProblem(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
    if (!S_ISREG(st.st_mode)) return "is not a regular file";
    // We only ever put complete stores at path, so an empty one is a lost file, not a new one.
    if (st.st_size == 0) return "is empty (zero length)";
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
    unsigned char header[100] = {};
    ssize_t got = ::read(fd, header, sizeof header);
    ::close(fd);
    if (got != static_cast<ssize_t>(sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0)
        return "is not a SQLite database";
    uint32_t pageSize = be16(header + 16);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0) return "is not a SQLite database (bad page size)";
    // SQLite writes whole pages only, and reads a missing tail as zeros without complaint: a file cut
    // short by a few bytes passes its own checks with a key or a value quietly changed.
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size % pageSize != 0)
        return "is cut short (" + std::to_string(size) + " bytes, not a whole number of " + std::to_string(pageSize) +
               "-byte pages)";
    // The page count in the header is valid when its version stamp matches the change counter; with
    // frames in the journal the file may lag behind until they are replayed.
    const uint64_t pages = be32(header + 28);
    if (be32(header + 92) == be32(header + 24) && !journalHasFrames(path) && pages * pageSize > size)
        return "is cut short (" + std::to_string(size) + " bytes of the " + std::to_string(pages * pageSize) +
               " its header gives)";
    return {};
}

int errorClass(sqlite3* db) { return sqlite3_extended_errcode(db) & 0xff; }

// "file:<path>?immutable=1", the path percent-encoded.
std::string immutableUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        }
    }
    return uri + "?immutable=1";
}

}  // namespace

bool pathExists(const std::string& p) {
    struct stat st;
    return ::lstat(p.c_str(), &st) == 0;
}

std::string parentOf(const std::string& path) {
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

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

bool writable(const std::string& path) {
    return ::access(parentOf(path).c_str(), W_OK) == 0 && (!pathExists(path) || ::access(path.c_str(), W_OK) == 0);
}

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

Inspection inspect(const std::string& path, int schemaVersion, const KeyCheck& keyKnown, bool readOnly,
                   const char* vfs) {
    Inspection r;
    r.reason = plainFileProblem(path);
    if (!r.reason.empty()) {
        if (r.reason.starts_with("cannot")) r.verdict = Inspection::Verdict::Unreadable;
        return r;
    }

    sqlite3* db = nullptr;
    int rc = readOnly && !journalHasFrames(path)
                 ? sqlite3_open_v2(immutableUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, vfs)
                 : sqlite3_open_v2(path.c_str(), &db, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE, vfs);
    auto fail = [&](std::string reason) {
        const int code = errorClass(db);
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED) {
            r.verdict = Inspection::Verdict::Busy;
            r.reason = sqlite3_errmsg(db);
        } else if (code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_AUTH) {
            // Not the file's fault: this process may not write it (or the folder for its journal).
            r.verdict = readOnly ? Inspection::Verdict::Unreadable : Inspection::Verdict::Unwritable;
            r.reason = std::string("cannot be read (") + sqlite3_errmsg(db) + ")";
        } else if (code == SQLITE_IOERR || code == SQLITE_FULL || code == SQLITE_NOMEM) {
            // The disk (or memory) failed us, not the file: moving it aside would hide good progress.
            r.verdict = Inspection::Verdict::Unreadable;
            r.reason = std::string("cannot be read (") + sqlite3_errmsg(db) + ")";
            r.diskError = true;
        } else {
            r.verdict = Inspection::Verdict::Damaged;
            r.reason = std::move(reason);
        }
        sqlite3_close_v2(db);
        return r;
    };
    if (rc != SQLITE_OK) return fail(std::string("cannot be opened (") + sqlite3_errmsg(db) + ")");
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK)
        return fail(std::string("is damaged (") + sqlite3_errmsg(db) + ")");
    rc = sqlite3_step(st);
    const char* first = rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : nullptr;
    std::string check = first ? first : "";
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail(std::string("is damaged (") + sqlite3_errmsg(db) + ")");
    if (check != "ok") return fail("is damaged (integrity check: " + check + ")");

    if (sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE key = 'schema_version'", -1, &st, nullptr) != SQLITE_OK)
        return fail("has no version row");
    rc = sqlite3_step(st);
    sqlite3_int64 version = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) return fail("has no version row");
    if (version != schemaVersion) return fail("has unknown version " + std::to_string(version));

    if (keyKnown) {
        if (sqlite3_prepare_v2(db, "SELECT key FROM prefs", -1, &st, nullptr) != SQLITE_OK)
            return fail("is missing its tables");
        std::string unknown;
        bool found = false;
        while (!found && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            unknown.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
            found = !keyKnown(unknown);
        }
        sqlite3_finalize(st);
        if (found) return fail("holds a key the game never writes (\"" + unknown + "\")");
        if (rc != SQLITE_DONE) return fail(std::string("is damaged (") + sqlite3_errmsg(db) + ")");
    }

    // SQLite quietly opens a file it may not write for reading only.
    if (!readOnly && sqlite3_db_readonly(db, "main") == 1) {
        sqlite3_close_v2(db);
        r.verdict = Inspection::Verdict::Unwritable;
        r.reason = "cannot be written";
        return r;
    }
    r.verdict = Inspection::Verdict::Healthy;
    r.db = db;
    return r;
}

}  // namespace ff::savefile
