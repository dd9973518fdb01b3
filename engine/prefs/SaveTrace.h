// A record, one line per event, of what the save store promised: the crash and I/O-fault tests read it
// after killing or failing the game to know which writes must be on disk. The game writes it only when
// the environment variable FISTFALL_SAVE_TRACE names a file, which nothing but those tests sets.
//
// Every line starts with "#W/R/S", the save's file writes, reads and syncs so far, then one of:
//   try int|float KEY VALUE   a write is about to be made (alone, or into the open block)
//   saved                     the write just tried returned and is stored
//   begin                     a block of writes starts; its tries are stored together at "commit"
//   commit                    the block's writes are stored
//   lost                      the write or block just tried was not stored (kept in memory)
//   open file|readonly|memory what the store opened as
// Each line is synced to disk before the store goes on, so a killed game leaves every line it reached.
// Calling context: main thread, with the store.
#pragma once

#include <memory>
#include <string>

namespace ff {

class SaveTrace {
public:
    // Appends to path; null (logged) when it cannot be opened.
    static std::unique_ptr<SaveTrace> open(const std::string& path);
    ~SaveTrace();
    SaveTrace(const SaveTrace&) = delete;
    SaveTrace& operator=(const SaveTrace&) = delete;

    void line(const std::string& event);

private:
    explicit SaveTrace(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace ff
