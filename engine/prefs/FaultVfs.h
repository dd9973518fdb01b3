// A SQLite VFS that stands between the save store and the disk and fails on purpose: the Nth read, write
// or sync of the save's files answers an I/O error or a full disk, simulates a power loss (every write
// not yet synced is undone and the disk answers nothing more), or kills the process on the spot. The
// crash and I/O-fault tests drive the store through it; the game arms it only from the environment
// variable FISTFALL_SAVE_FAULT ("write:33:kill", "sync:2:powerloss", "read:5:ioerr", "write:9:full"),
// which nothing but those tests sets.
// Calling context: the thread that uses the store (main thread); one plan at a time.
#pragma once

#include <optional>
#include <string>

namespace ff::faults {

enum class Op { Read, Write, Sync };
enum class Effect { IoError, DiskFull, PowerLoss, Kill };

struct Plan {
    Op op = Op::Write;
    int nth = 1;  // the first call of that kind is 1
    Effect effect = Effect::IoError;
};

// "write:33:kill" -> a plan; nullopt (with the reason in error) for anything else.
std::optional<Plan> parsePlan(const std::string& text, std::string* error);

// Registers the VFS (once) and arms plan, counting calls from zero. Returns the VFS name to open with.
const char* arm(const Plan& plan);
// Registers the VFS (once) without arming it: everything passes through, calls are counted.
const char* passThrough();
// Back to passing everything through; counts keep going.
void disarm();
// Calls of each kind seen since the last arm(), and whether the plan has fired.
int calls(Op op);
bool fired();

}  // namespace ff::faults
