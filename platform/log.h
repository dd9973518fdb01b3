// The debug log: plain lines. The desktop front end writes them to stderr and <data-dir>/log.txt.
// A message is always one line: control characters in it are written as escapes ("\n", "\x01"), and a
// line over 4 KB is cut, saying how much was left out. The file is kept to a few MB (see setLogFile).
// Calling context: any thread (lines are written whole).
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ff {

namespace log {
void message(std::string_view line);
// An exception caught by the game, with the name of the object it happened on.
void exception(std::string_view what, std::string_view context);
}  // namespace log

// Where lines go. The default sink writes to stderr; tests capture lines.
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);
// Also appends every line to this file (empty path: stop). When it reaches 2 MB it is renamed to
// "<path>.1", replacing the one before, and a new file is begun.
void setLogFile(const std::string& path);

}  // namespace ff
