/*
 * Turns away oversized files and too deeply nested text, and words the refusals. readCapped()
 * loads a regular file up to a byte cap and leaves its output empty whenever it fails.
 * jsonNestingWithin() scans text with one depth counter and two string flags, so its own memory
 * use stays constant.
 */
#include "engine/files/TextLimits.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace ff::files {

std::string overCap(const std::string& file, unsigned long long size, size_t cap, std::string_view what) {
    return file + " is " + std::to_string(size) + " bytes, over the " + std::to_string(cap) + "-byte cap for " +
           std::string(what);
}

bool jsonNestingWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // A backslash hides just the next character, so an escaped quote does not end the
            // string and brackets after it stay uncounted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 1, "[1]" passes and "[[1]]" fails at its second bracket.
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Depth stops at zero, so stray closing brackets cannot buy room for deeper nesting
            // later.
            --depth;
        }
    }
    return true;
}

std::string tooDeep(const std::string& file, int maxDepth) {
    return file + " nests arrays and objects deeper than " + std::to_string(maxDepth) + " levels";
}

bool readCapped(const std::string& path, size_t maxBytes, std::string_view what, std::string& out, std::string& error) {
    out.clear();
    FILE* f = std::fopen(path.c_str(), "rbe");
    if (!f) {
        error = "cannot read " + path + " (" + std::strerror(errno) + ")";
        return false;
    }
    struct stat st;
    // Asks about the open handle, not the path, so the answer is for the file that will be read.
    if (::fstat(::fileno(f), &st) != 0 || !S_ISREG(st.st_mode)) {
        std::fclose(f);
        error = "cannot read " + path + " (not a regular file)";
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        std::fclose(f);
        error = overCap(path, static_cast<unsigned long long>(st.st_size), maxBytes, what);
        return false;
    }
    // Never more than the cap, even if the file grows while it is read.
    char buf[65536];
    size_t got;
    while ((got = std::fread(buf, 1, sizeof buf, f)) > 0) {
        if (out.size() + got > maxBytes) {
            std::fclose(f);
            // The size named here is what has been read so far, not the file's full length.
            error = overCap(path, out.size() + got, maxBytes, what);
            out.clear();
            return false;
        }
        out.append(buf, got);
    }
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before fclose.
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        out.clear();
        error = "cannot read " + path;
        return false;
    }
    return true;
}

}  // namespace ff::files
