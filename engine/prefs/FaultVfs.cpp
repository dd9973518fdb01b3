/*
 * Wraps SQLite's default VFS so that a chosen file read, write or sync can be made to fail.
 * parsePlan turns text into a plan, arm stores it and zeroes the counts, and the name arm returns
 * is the one a connection must be opened with. xOpen puts a wrapper in front of the real file;
 * after that xRead, xWrite, xTruncate and xSync ask trip first and go on to the real file only on
 * SQLITE_OK. They share one State and one table of unsynced writes without a lock, so calls belong
 * on one thread.
 */
#include "engine/prefs/FaultVfs.h"

#include <signal.h>
#include <sqlite3.h>

#include <cstring>
#include <map>
#include <vector>

namespace ff::faults {

namespace {

constexpr const char* kName = "ff-faults";

// A write not yet made durable: where it went and what the file held there before.
struct Unsynced {
    sqlite3_int64 offset;
    std::vector<char> before;
};

struct State {
    sqlite3_vfs vfs{};
    sqlite3_vfs* real = nullptr;
    bool armed = false;
    bool fired = false;
    bool powerOff = false;  // after a power loss nothing reaches the disk again
    Plan plan;
    // Indexed by the Op value: reads, writes (truncations included), syncs.
    int counts[3] = {0, 0, 0};
};

State& state() {
    static State s;
    return s;
}

// SQLite allocates szOsFile raw bytes for this and runs no constructor, so the members must stay
// plain pointers that xOpen fills in.
struct File {
    sqlite3_file base;  // first: SQLite hands us this pointer
    sqlite3_file* real;
    // Points into pendingByFile(); std::map nodes do not move, so it stays valid while other files
    // open and close.
    std::vector<Unsynced>* pending;
};

// The unsynced writes of every open file, so a power loss can undo them all at once.
std::map<File*, std::vector<Unsynced>>& pendingByFile() {
    static std::map<File*, std::vector<Unsynced>> m;
    return m;
}

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

// The old bytes go straight to the real files, because xWrite would be refused by trip once
// powerOff is set. Two unsynced writes over bytes A, first B and then C, saved A and B; unwinding
// puts back B, then A.
void losePower() {
    State& s = state();
    s.powerOff = true;
    for (auto& [file, writes] : pendingByFile()) {
        // Newest first, so overlapping writes unwind to the last synced bytes.
        for (auto it = writes.rbegin(); it != writes.rend(); ++it)
            file->real->pMethods->xWrite(file->real, it->before.data(), static_cast<int>(it->before.size()),
                                         it->offset);
        writes.clear();
    }
}

// Counts a call of kind op; the SQLite result the plan makes it answer, or SQLITE_OK to pass it on.
int trip(Op op) {
    State& s = state();
    // Calls refused after the power loss are not counted.
    if (s.powerOff) return SQLITE_IOERR;
    const int n = ++s.counts[static_cast<int>(op)];
    // The match is exact and happens once per arm: with write:9:full the ninth write answers
    // SQLITE_FULL and the tenth goes through.
    if (!s.armed || s.fired || op != s.plan.op || n != s.plan.nth) return SQLITE_OK;
    s.fired = true;
    switch (s.plan.effect) {
        case Effect::IoError:
            // These extended codes keep SQLITE_IOERR in their low byte, which is what diskError in
            // SqlitePrefs.cpp masks out and compares.
            return op == Op::Read ? SQLITE_IOERR_READ : op == Op::Write ? SQLITE_IOERR_WRITE : SQLITE_IOERR_FSYNC;
        case Effect::DiskFull:
            return SQLITE_FULL;
        case Effect::PowerLoss:
            losePower();
            return SQLITE_IOERR;
        // SIGKILL cannot be caught, so no destructor or rollback runs. The call being counted has
        // not reached the real file yet: write:33:kill leaves 32 writes passed on.
        case Effect::Kill:
            ::raise(SIGKILL);
            return SQLITE_IOERR;
    }
    return SQLITE_OK;
}

int xClose(sqlite3_file* f) {
    File* file = reinterpret_cast<File*>(f);
    // The entry is keyed by address and SQLite may reuse that memory, so it has to go before the
    // close ends.
    pendingByFile().erase(file);
    int rc = file->real->pMethods ? file->real->pMethods->xClose(file->real) : SQLITE_OK;
    sqlite3_free(file->real);
    return rc;
}

int xRead(sqlite3_file* f, void* buf, int n, sqlite3_int64 off) {
    if (int rc = trip(Op::Read)) return rc;
    return real(f)->pMethods->xRead(real(f), buf, n, off);
}

int xWrite(sqlite3_file* f, const void* buf, int n, sqlite3_int64 off) {
    if (int rc = trip(Op::Write)) return rc;
    File* file = reinterpret_cast<File*>(f);
    // Old bytes are saved only under a power-loss plan, since no other effect undoes anything;
    // this spares the extra read otherwise. The nth write itself fails in trip above and so is
    // never recorded.
    if (state().armed && state().plan.effect == Effect::PowerLoss) {
        Unsynced u{off, std::vector<char>(static_cast<size_t>(n), 0)};
        // Past the end the file reads short (zeros): undoing writes there leaves zeros, as a lost tail would.
        file->real->pMethods->xRead(file->real, u.before.data(), n, off);
        (*file->pending).push_back(std::move(u));
    }
    return file->real->pMethods->xWrite(file->real, buf, n, off);
}

int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    // Shares the write counter, so a truncation moves the N of a write plan on by one.
    if (int rc = trip(Op::Write)) return rc;
    return real(f)->pMethods->xTruncate(real(f), size);
}

int xSync(sqlite3_file* f, int flags) {
    // A power loss planned for a sync strikes before the real sync, so the writes that sync would
    // have secured are still pending and get undone.
    if (int rc = trip(Op::Sync)) return rc;
    int rc = real(f)->pMethods->xSync(real(f), flags);
    // Only a sync that succeeded makes the writes durable; after a failed one they stay listed for
    // undoing.
    if (rc == SQLITE_OK) reinterpret_cast<File*>(f)->pending->clear();
    return rc;
}

int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); }
int xUnlock(sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); }
int xCheckReservedLock(sqlite3_file* f, int* out) { return real(f)->pMethods->xCheckReservedLock(real(f), out); }
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
// The shared-memory methods serve the index of WAL mode, which configure in SqlitePrefs.cpp turns
// on. They pass through uncounted, so a plan's N covers file I/O alone.
int xShmMap(sqlite3_file* f, int pg, int sz, int extend, void volatile** p) {
    return real(f)->pMethods->xShmMap(real(f), pg, sz, extend, p);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); }

// Version 2: no memory-mapped reads (xFetch), so every read passes through xRead.
const sqlite3_io_methods kMethods = {
    2,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    nullptr,
    nullptr,
};

int xOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    State& s = state();
    File* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose after a failed open only if pMethods is set. Null until the end means
    // the failure paths here must free everything themselves.
    file->base.pMethods = nullptr;
    // The real VFS needs its own szOsFile bytes for its file object; xClose frees them.
    file->real = static_cast<sqlite3_file*>(sqlite3_malloc(s.real->szOsFile));
    if (!file->real) return SQLITE_NOMEM;
    std::memset(file->real, 0, static_cast<size_t>(s.real->szOsFile));
    int rc = s.powerOff ? SQLITE_CANTOPEN : s.real->xOpen(s.real, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // A VFS may set pMethods even when its open fails, and then its file still has to be
        // closed.
        if (file->real->pMethods) file->real->pMethods->xClose(file->real);
        sqlite3_free(file->real);
        file->real = nullptr;
        return rc;
    }
    (void)vfs;
    // Creates the file's empty list on first use.
    file->pending = &pendingByFile()[file];
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

int xDelete(sqlite3_vfs*, const char* name, int syncDir) {
    if (state().powerOff) return SQLITE_IOERR_DELETE;
    return state().real->xDelete(state().real, name, syncDir);
}
int xAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state().real->xAccess(state().real, name, flags, out);
}
int xFullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return state().real->xFullPathname(state().real, name, n, out);
}
int xRandomness(sqlite3_vfs*, int n, char* out) { return state().real->xRandomness(state().real, n, out); }
int xSleep(sqlite3_vfs*, int us) { return state().real->xSleep(state().real, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return state().real->xCurrentTime(state().real, t); }
int xGetLastError(sqlite3_vfs*, int n, char* out) { return state().real->xGetLastError(state().real, n, out); }
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return state().real->xCurrentTimeInt64(state().real, t); }

void registerOnce() {
    State& s = state();
    // A set real pointer marks the VFS as registered, so arm and passThrough can each be called
    // repeatedly.
    if (s.real) return;
    s.real = sqlite3_vfs_find(nullptr);
    s.vfs.iVersion = 2;
    s.vfs.szOsFile = static_cast<int>(sizeof(File));
    s.vfs.mxPathname = s.real->mxPathname;
    s.vfs.zName = kName;
    s.vfs.xOpen = xOpen;
    s.vfs.xDelete = xDelete;
    s.vfs.xAccess = xAccess;
    s.vfs.xFullPathname = xFullPathname;
    // Without the xDl methods, connections on this VFS cannot load extensions.
    s.vfs.xDlOpen = nullptr;
    s.vfs.xDlError = nullptr;
    s.vfs.xDlSym = nullptr;
    s.vfs.xDlClose = nullptr;
    s.vfs.xRandomness = xRandomness;
    s.vfs.xSleep = xSleep;
    s.vfs.xCurrentTime = xCurrentTime;
    s.vfs.xGetLastError = xGetLastError;
    s.vfs.xCurrentTimeInt64 = xCurrentTimeInt64;
    // The 0 keeps it from becoming the default: only connections that name it go through it.
    // SQLite keeps the pointer, which stays valid because State is static.
    sqlite3_vfs_register(&s.vfs, 0);
}

}  // namespace

std::optional<Plan> parsePlan(const std::string& text, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Plan> {
        if (error) *error = "save fault '" + text + "': " + why + " (e.g. write:33:kill)";
        return std::nullopt;
    };
    // A missing first colon makes b npos too, so one check covers both. For "write:33:kill" a is 5
    // and b is 8, which gives "write", "33" and "kill"; any further colon lands in the effect and
    // is refused there.
    const size_t a = text.find(':'), b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos) return fail("want OP:N:EFFECT");
    const std::string op = text.substr(0, a), nth = text.substr(a + 1, b - a - 1), effect = text.substr(b + 1);
    Plan p;
    if (op == "read")
        p.op = Op::Read;
    else if (op == "write")
        p.op = Op::Write;
    else if (op == "sync")
        p.op = Op::Sync;
    else
        return fail("OP is read, write or sync");
    // At most nine digits, so the largest value, 999999999, fits an int and stoi cannot throw.
    // Signs and spaces are refused as well.
    if (nth.empty() || nth.size() > 9 || nth.find_first_not_of("0123456789") != std::string::npos)
        return fail("N is a whole number from 1");
    p.nth = std::stoi(nth);
    if (p.nth < 1) return fail("N is a whole number from 1");
    if (effect == "ioerr")
        p.effect = Effect::IoError;
    else if (effect == "full")
        p.effect = Effect::DiskFull;
    else if (effect == "powerloss")
        p.effect = Effect::PowerLoss;
    else if (effect == "kill")
        p.effect = Effect::Kill;
    else
        return fail("EFFECT is ioerr, full, powerloss or kill");
    return p;
}

// Can be called again for a new plan: counts restart at zero and a disk left off by an earlier
// power loss answers again.
const char* arm(const Plan& plan) {
    registerOnce();
    State& s = state();
    s.plan = plan;
    s.armed = true;
    s.fired = false;
    s.powerOff = false;
    for (int& c : s.counts) c = 0;
    return kName;
}

const char* passThrough() {
    registerOnce();
    return kName;
}

// Leaves fired() and the plan as they were, so a test can still ask afterwards whether the fault
// struck.
void disarm() {
    State& s = state();
    s.armed = false;
    s.powerOff = false;
}

int calls(Op op) { return state().counts[static_cast<int>(op)]; }
bool fired() { return state().fired; }

}  // namespace ff::faults
