/*
 * Turns strings into outlined textures and keeps them for reuse. get() looks a text up by what
 * shapes its pixels; on a miss it asks font() for a plain and an outlined face, renders the text
 * with both, merges the two and uploads the result. endFrame() advances the frame counter that
 * get() stamps on entries and destroys those idle too long. The cache owns the textures, so a
 * caller must not keep one past endFrame() or clear().
 */
#include "engine/frontend/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/log.h"

namespace ff {

namespace {
// Each distinct size opens the face once; resizing the window walks through a few sizes, so the set
// is bounded and rebuilt when it grows past this.
constexpr size_t kMaxFonts = 24;
constexpr SDL_Color kOutline{24, 26, 44, 255};
// Dark ink gets a light ring: a dark one would close up the strokes of the dense CJK glyphs.
constexpr SDL_Color kLightOutline{255, 247, 232, 255};

// Weighs the channels by perceived brightness, from 0 to 255. Pure red comes to 76 and gets the
// light ring, pure green to 149 and gets the dark one.
SDL_Color outlineColourFor(SDL_Color ink) {
    const int luma = (ink.r * 299 + ink.g * 587 + ink.b * 114) / 1000;
    return luma < 90 ? kLightOutline : kOutline;
}
}  // namespace

SdlTextCache::~SdlTextCache() { clear(); }

// Integer division steps the width up every 14 pixels: 21 gives 1, 22 gives 2, 36 gives 3. Sizes
// below 8 would give 0, hence the minimum.
int SdlTextCache::outlineFor(int pixelSize) { return std::max(1, (pixelSize + 6) / 14); }

TTF_Font* SdlTextCache::font(int pixelSize, int outline) {
    auto key = std::make_pair(pixelSize, outline);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    if (fontFailed_) return nullptr;
    // get() opens faces in pairs, plain then ring, so with an even kMaxFonts this flush falls on
    // the plain face's request. An odd limit would let the ring's request close the plain face
    // that get() still holds.
    if (fonts_.size() >= kMaxFonts) {
        for (auto& [size, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    std::string error;
    if (bytes_.empty() && !files::readData(fontFile_, bytes_, &error)) {
        fontFailed_ = true;  // logged once; texts are then skipped
        log::message("Cannot read the font " + fontFile_ + " (" + error + "); texts are not drawn");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
    // The 1 hands rw to SDL_ttf, which closes it even when opening fails.
    TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, 0) : nullptr;
    if (!f) {
        fontFailed_ = true;
        log::message("Cannot open the font " + fontFile_ + " (" + TTF_GetError() + "); texts are not drawn");
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = f;
    return f;
}

namespace {

SDL_Surface* render(TTF_Font* f, const std::string& text, SDL_Color color, int wrapWidth, int align) {
    if (wrapWidth <= 0) return TTF_RenderUTF8_Blended(f, text.c_str(), color);
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                            : TTF_WRAPPED_ALIGN_CENTER);
    return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color, static_cast<Uint32>(wrapWidth));
}

}  // namespace

SdlTextCache::Rendered SdlTextCache::get(SDL_Renderer* r, const std::string& text, int pixelSize, int wrapWidth,
                                         int align, SDL_Color color) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, 1, 400);
    wrapWidth = std::max(0, wrapWidth);
    // Alpha stays out of the key, so a fading text keeps one entry.
    color.a = 255;
    uint32_t rgb = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    auto key = std::make_tuple(text, pixelSize, wrapWidth, align, rgb);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.r;
    }
    Slot slot;
    slot.lastUsed = frame_;
    const int o = outlineFor(pixelSize);
    TTF_Font* face = font(pixelSize, 0);
    TTF_Font* ring = face ? font(pixelSize, o) : nullptr;
    if (face && ring) {
        // The outlined glyphs in the ring's colour, the plain ones over them, o pixels in.
        SDL_Surface* s = render(ring, text, outlineColourFor(color), wrapWidth > 0 ? wrapWidth + 2 * o : 0, align);
        // The ring's surface has a margin of o on each side, so its wrap width is 2 * o larger: at
        // size 36, o is 3 and a wrap of 200 becomes 206.
        SDL_Surface* top = s ? render(face, text, color, wrapWidth, align) : nullptr;
        if (top) {
            SDL_SetSurfaceBlendMode(top, SDL_BLENDMODE_BLEND);
            SDL_Rect at{o, o, top->w, top->h};
            SDL_BlitSurface(top, nullptr, s, &at);
            SDL_FreeSurface(top);
        }
        if (s) {
            slot.r.texture = SDL_CreateTextureFromSurface(r, s);
            slot.r.w = s->w;
            slot.r.h = s->h;
            SDL_FreeSurface(s);
            if (slot.r.texture) {
                SDL_SetTextureBlendMode(slot.r.texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureScaleMode(slot.r.texture, SDL_ScaleModeLinear);
            }
        }
    }
    // Failures are cached too, so a text that cannot render is not retried every frame.
    return cache_.emplace(std::move(key), slot).first->second.r;
}

void SdlTextCache::endFrame(int maxIdleFrames) {
    ++frame_;
    for (auto it = cache_.begin(); it != cache_.end();) {
        // Unsigned subtraction stays right when frame_ wraps. A text used in the frame just ended
        // has age 1, so a limit of 0 frees it at once.
        if (frame_ - it->second.lastUsed > static_cast<unsigned>(maxIdleFrames)) {
            if (it->second.r.texture) SDL_DestroyTexture(it->second.r.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlTextCache::clear() {
    for (auto& [key, slot] : cache_)
        if (slot.r.texture) SDL_DestroyTexture(slot.r.texture);
    cache_.clear();
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    fonts_.clear();
    // Lets font() try the file again after a failure.
    fontFailed_ = false;
}

}  // namespace ff
