/*
 * Reads whole files through SDL into strings and settles which folder the game's data comes from.
 * A data read asks dataRoot() for that folder; readUnder() then checks the relative path, joins
 * the two, opens the file, checks its size and reads it. The root is shared state behind one
 * mutex, worked out on first use unless setDataRoot() has stored one.
 */
#include "engine/files/DataFiles.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>

#include "engine/files/TextLimits.h"
#include "platform/files.h"

namespace ff::files {

namespace {

std::mutex gRootLock;
std::string gRoot;
// Says that gRoot is settled. An empty gRoot cannot say so, because "" is itself a usable root.
bool gRootFound = false;

bool exists(const std::string& path) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::string executableDir() {
#if defined(__ANDROID__)
    return "";
#else
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "";
    SDL_free(base);
    return dir;
#endif
}

}  // namespace

bool plainRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    size_t start = 0;
    // Compares whole segments, so "a..b/c" passes while "art/.." fails: start goes 0, then 4,
    // where the segment is "..".
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") return false;
        start = end + 1;
    }
    return true;
}

bool readUnder(const std::string& folder, std::string_view path, std::string& out, std::string* error,
               size_t maxBytes) {
    out.clear();
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!plainRelativePath(path)) return fail("'" + std::string(path) + "' is not a plain relative path");
    std::string full = folder.empty() ? std::string(path) : folder + "/" + std::string(path);
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    if (!rw) return fail("cannot open " + full);
    Sint64 size = SDL_RWsize(rw);
    // The sign is tested first, as a negative size cast to unsigned would look huge.
    if (size < 0 || static_cast<uint64_t>(size) > maxBytes) {
        SDL_RWclose(rw);
        return fail(size < 0 ? full + " has no readable size"
                             : overCap(full, static_cast<unsigned long long>(size), maxBytes, "this file"));
    }
    out.resize(static_cast<size_t>(size));
    // An empty file skips the read and succeeds with an empty string, since 0 equals out.size().
    size_t got = size > 0 ? SDL_RWread(rw, out.data(), 1, out.size()) : 0;
    SDL_RWclose(rw);
    if (got != out.size()) {
        out.clear();
        return fail("cannot read " + full);
    }
    return true;
}

std::string findDataRoot(const char* env, const std::string& exeDir) {
    if (env && *env) return env;
    std::string installed = exeDir + "../share/fistfall/data";
    if (exists(installed + "/art/manifest.json")) return installed;
    return exeDir + "data";
}

std::string inData(const std::string& folder) {
    if (!folder.empty() && folder.front() == '/') return folder;
    const std::string& root = dataRoot();
    if (folder.empty()) return root;
    // An empty root gets no slash: "" + "/" + "ui" would turn a relative folder into the absolute
    // "/ui".
    return root.empty() ? folder : root + "/" + folder;
}

bool readData(std::string_view path, std::string& out, std::string* error, size_t maxBytes) {
    return readUnder(dataRoot(), path, out, error, maxBytes);
}

const std::string& dataRoot() {
    std::lock_guard lock(gRootLock);
    if (!gRootFound) {
#if defined(__ANDROID__)
        gRoot = "data";  // SDL reads relative paths from the app's assets
#else
        gRoot = findDataRoot(std::getenv("FISTFALL_DATA"), executableDir());
#endif
        gRootFound = true;
    }
    return gRoot;
}

void setDataRoot(std::string root) {
    std::lock_guard lock(gRootLock);
    gRoot = std::move(root);
    // Marks the root as settled, so dataRoot() never runs its own search over this one.
    gRootFound = true;
}

}  // namespace ff::files
