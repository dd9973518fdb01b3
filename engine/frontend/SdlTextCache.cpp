#include "engine/frontend/SdlTextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/log.h"

namespace ff {

namespace {
// Each distinct size opens the face once; resizing the window walks through a few sizes, so the set
// is bounded and rebuilt when it grows past this.
constexpr size_t kMaxFonts = 24;
}  // namespace

SdlTextCache::~SdlTextCache() { clear(); }

TTF_Font* SdlTextCache::font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) return it->second;
    if (fontFailed_) return nullptr;
    if (fonts_.size() >= kMaxFonts) {
        for (auto& [size, f] : fonts_) TTF_CloseFont(f);
        fonts_.clear();
    }
    TTF_Font* f = TTF_OpenFontIndex(fontFile_.c_str(), pixelSize, 0);
    if (!f) {
        fontFailed_ = true;  // logged once; texts are then skipped
        log::message("Cannot open the font " + fontFile_ + " (" + TTF_GetError() + "); texts are not drawn");
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[pixelSize] = f;
    return f;
}

SdlTextCache::Rendered SdlTextCache::get(SDL_Renderer* r, const std::string& text, int pixelSize, int wrapWidth,
                                         int align, SDL_Color color) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, 1, 400);
    wrapWidth = std::max(0, wrapWidth);
    color.a = 255;
    uint32_t rgb = (uint32_t(color.r) << 16) | (uint32_t(color.g) << 8) | color.b;
    auto key = std::make_tuple(text, pixelSize, wrapWidth, align, rgb);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.r;
    }
    Slot slot;
    slot.lastUsed = frame_;
    if (TTF_Font* f = font(pixelSize)) {
        SDL_Surface* s = nullptr;
        if (wrapWidth > 0) {
            TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                       : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                    : TTF_WRAPPED_ALIGN_CENTER);
            s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color, static_cast<Uint32>(wrapWidth));
        } else {
            s = TTF_RenderUTF8_Blended(f, text.c_str(), color);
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
    fontFailed_ = false;
}

}  // namespace ff
