// The map loader's fuzz targets (MapFuzzTargets.cpp), listed in FuzzTargets.cpp's table.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ff::fuzz {

// The input is a map file.
int mapFile(const uint8_t* data, size_t size);
// The input is a list of edits to a shipped map: hostile numbers, grown or emptied arrays, wrong types.
int mapValues(const uint8_t* data, size_t size);

}  // namespace ff::fuzz
