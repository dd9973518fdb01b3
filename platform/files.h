// The game's data files (animations, art, maps), read by their path relative to the data root.
// The root is found at run time: $FISTFALL_DATA when set; else beside the executable (an installed
// copy's <prefix>/share/fistfall/data for <prefix>/bin, else a "data" folder next to it, which a build
// tree links to the source tree's data); on Android the app's packed assets.
// Calling context: any thread (reads share nothing; set the root before other threads read).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ff::files {

// A plain relative path: not empty, not absolute, no ".." part, no backslash or NUL. Only such paths
// are ever read, so a name from a data file cannot reach outside the folder it is read from.
bool plainRelativePath(std::string_view path);

// Reads the whole file at `path` under the data root into out. False (out emptied, a reason in
// error when given) when the path is not plain, the file cannot be read, or it is over maxBytes.
bool readData(std::string_view path, std::string& out, std::string* error = nullptr,
              size_t maxBytes = size_t{64} << 20);

// The data root in use (found on first use), and setting another (tests, a launcher).
const std::string& dataRoot();
void setDataRoot(std::string root);

}  // namespace ff::files
