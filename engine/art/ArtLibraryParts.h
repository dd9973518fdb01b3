// ArtLibrary's own records, shared by its two source files (ArtLibrary.cpp: the manifest and the
// picture cache; ArtLibraryRaster.cpp: making pictures). Not for other code.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "engine/art/ArtLibrary.h"

namespace ff {

struct ArtLibrary::Slot {
    Picture pic;
    unsigned lastUsed = 0;
    std::shared_ptr<SoftImage> soft;  // owns pic.soft
};

struct ArtLibrary::Entry {
    ArtSprite info;
    bool fromManifest = true;
    bool failed = false;
    bool loaded = false;
    std::string bytes;      // the file, read once
    uint64_t cacheKey = 0;  // SdlRasterCache::sourceKey of bytes
    // By (width, height, tint) for pictures; composed tilings use negative widths as their own key space.
    std::map<std::tuple<int, int, uint32_t>, Slot> pictures;
};

}  // namespace ff
