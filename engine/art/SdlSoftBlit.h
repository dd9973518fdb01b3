// Drawing turned and scaled pictures straight into a software frame. SDL's software renderer turns a
// picture by building temporary surfaces for each copy (about 24 ns a pixel here); this does it in one
// pass with bilinear filtering on premultiplied pixels (a few ns a pixel), which is what keeps a level
// full of posed characters within a few milliseconds headless.
// Calling context: main thread, between SDL_RenderFlush and the next SDL drawing call on that frame.
#pragma once

#include <SDL_rect.h>
#include <SDL_surface.h>

#include <cstdint>
#include <vector>

namespace ff {

// A picture's pixels for softBlit: premultiplied ARGB with a one-pixel transparent border all round,
// so filtering at the edges fades out instead of reading outside.
struct SoftImage {
    int w = 0, h = 0;          // the picture, without the border
    std::vector<uint32_t> px;  // (w + 2) x (h + 2)
    static SoftImage from(SDL_Surface* argb8888);
};

struct SoftBlit {
    SDL_FRect rect;      // where the unturned picture lands, screen pixels
    SDL_FPoint centre;   // turning centre, relative to rect's top-left corner
    double angleCw = 0;  // degrees, clockwise on the y-down screen (SDL's convention)
    bool flipX = false, flipY = false;
    SDL_Color mod{255, 255, 255, 255};  // multiplied in; alpha fades
};

// Draws `img` onto `dst` (ARGB8888, the frame) within `clip` (null = the whole surface).
void softBlit(SDL_Surface* dst, const SDL_Rect* clip, const SoftImage& img, const SoftBlit& how);

}  // namespace ff
