// Limits on what a reader takes from a file before it parses it: a size cap (checked before the bytes
// are read) and a cap on JSON nesting, so a 100 MB value or a million-deep array is refused with one
// clear line instead of being copied into memory, parsed or walked.
// Calling context: any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ff::files {

// Deeper than any file of ours (they nest 6 or fewer) by far.
inline constexpr int kMaxJsonDepth = 64;

// "<file> is <size> bytes, over the <cap>-byte cap for <what>".
std::string overCap(const std::string& file, unsigned long long size, size_t cap, std::string_view what);

// True when no array or object in text opens deeper than maxDepth (strings are skipped; the text
// need not be valid JSON). Reads the text once, without recursion.
bool jsonNestingWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

// "<file> nests deeper than <maxDepth> levels".
std::string tooDeep(const std::string& file, int maxDepth = kMaxJsonDepth);

// Reads the file at path (any path: a command-line argument, a file in the save folder) whole, when it
// is a regular file of at most maxBytes. False, with a one-line reason naming the file, otherwise.
bool readCapped(const std::string& path, size_t maxBytes, std::string_view what, std::string& out, std::string& error);

}  // namespace ff::files
