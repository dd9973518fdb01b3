// The file side of the saved state, for SqlitePrefs only: looking at a file before it is trusted, and
// moving a damaged one aside. Nothing here changes a file it only looks at.
#pragma once

#include <functional>
#include <string>
#include <string_view>

struct sqlite3;

namespace ff::savefile {

// Files SQLite keeps beside the database; they belong to it and move with it.
inline constexpr const char* kSideSuffixes[] = {"-wal", "-shm", "-journal"};
// How long to wait for another connection's lock before giving up (ms).
inline constexpr int kBusyTimeoutMs = 2000;

// True for every key name a healthy store may hold; empty accepts any name.
using KeyCheck = std::function<bool(std::string_view key)>;

// What we learnt about an existing file before using it.
struct Inspection {
    enum class Verdict {
        Healthy,     // db is open (read-only when asked so)
        Damaged,     // reason says what is wrong, as "is …" text
        Busy,        // another program holds it
        Unwritable,  // asked read-write, but it can only be read: try again read-only
        Unreadable,  // cannot be read at all, through no fault of its own (reason: "cannot …")
    } verdict = Verdict::Damaged;
    std::string reason;
    bool diskError = false;  // Unreadable because the disk answered an I/O error: worth one more try
    sqlite3* db = nullptr;
};

// Looks at path without changing it: the plain-file checks (kind, length, header, page size and count),
// then SQLite's own quick_check, our version row and (with a check) every stored key name.
// Checkpoint-on-close is off until the file is accepted, so a rejected file is left byte for byte
// as it was found. `readOnly` opens it for reading only (immutable when it has no journal to replay).
// An I/O error from the disk is never taken for damage. vfs: the SQLite VFS to open with (null: default).
Inspection inspect(const std::string& path, int schemaVersion, const KeyCheck& keyKnown, bool readOnly,
                   const char* vfs = nullptr);

// True when this process may write the folder and (when there is one) the file.
bool writable(const std::string& path);

bool pathExists(const std::string& p);
std::string parentOf(const std::string& path);
// Makes a rename or a new file in dir durable: without it a power loss can undo the directory entry.
void syncDir(const std::string& dir);
void syncFile(const std::string& path);
// Moves path (when present) and its side files to a fresh "<path>.damaged-<unix time>[-n]" name.
// Returns that name, or empty with error set when the main file could not be moved.
std::string moveAside(const std::string& path, std::string& error);

}  // namespace ff::savefile
