// Reading files through SDL's file reader (SDL_RWFromFile), which also reads an Android app's packed
// assets, and finding the data root. platform/files.h is the game's view of it.
// Calling context: any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ff::files {

// Reads `path` (a plain relative path) under `folder` (any folder; "" is the working directory or the
// app's assets). False, with a reason, as readData().
bool readUnder(const std::string& folder, std::string_view path, std::string& out, std::string* error,
               size_t maxBytes = size_t{64} << 20);

// The folder for `folder`: an absolute one as it is, a relative one under the data root.
std::string inData(const std::string& folder);

// The data root: $FISTFALL_DATA when set (as it is, so a wrong value shows in the log); else
// <exeDir>/../share/fistfall/data when it holds art/manifest.json (an installed copy); else
// <exeDir>/data. exeDir ends with '/', as SDL_GetBasePath gives it.
std::string findDataRoot(const char* env, const std::string& exeDir);

}  // namespace ff::files
