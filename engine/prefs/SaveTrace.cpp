/*
 * Appends numbered event lines to a file and syncs each one, taking the numbers from the call
 * counters in FaultVfs, which move only for a save opened through that VFS.
 */
#include "engine/prefs/SaveTrace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/prefs/FaultVfs.h"
#include "platform/log.h"

namespace ff {

std::unique_ptr<SaveTrace> SaveTrace::open(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::message("Save trace " + path + " cannot be opened (" + std::strerror(errno) + "); nothing is traced");
        return nullptr;
    }
    return std::unique_ptr<SaveTrace>(new SaveTrace(fd));
}

SaveTrace::~SaveTrace() { ::close(fd_); }

void SaveTrace::line(const std::string& event) {
    using faults::Op;
    // "#33/5/2 saved" means 33 writes, 5 reads and 2 syncs were counted before this line, in a
    // different order from the Op values.
    const std::string text = "#" + std::to_string(faults::calls(Op::Write)) + "/" +
                             std::to_string(faults::calls(Op::Read)) + "/" + std::to_string(faults::calls(Op::Sync)) +
                             " " + event + "\n";
    // One write() per line with O_APPEND: a kill leaves whole lines only.
    if (::write(fd_, text.data(), text.size()) == static_cast<ssize_t>(text.size())) ::fdatasync(fd_);
}

}  // namespace ff
