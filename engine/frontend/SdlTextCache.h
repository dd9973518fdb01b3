// Text for the interface and for world texts: SDL2_ttf with the game's CJK font, bold, each glyph
// ringed by a dark outline so a white label reads on sky, cloud or button alike. Rendered once per
// (text, pixel size, wrap width, alignment, colour). Entries not drawn for a while are freed, so a
// counter that changes every frame does not grow the cache.
// Calling context: main thread, between TTF_Init and TTF_Quit.
#pragma once

#include <SDL_pixels.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace ff {

class SdlTextCache {
public:
    // The interface font, a path under the data root (files.h): the build copies the Debian CJK font
    // there, so an installed or packed game carries it. It renders "关卡 1" and "血量：".
    static constexpr const char* kDefaultFont = "fonts/interface.ttc";
    // The outline's width for a pixel size (its colour is a dark navy).
    static int outlineFor(int pixelSize);

    SdlTextCache() = default;
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // A font file under the data root.
    void setFontFile(std::string path) {
        fontFile_ = std::move(path);
        bytes_.clear();
    }

    struct Rendered {
        SDL_Texture* texture = nullptr;  // coloured on transparent; nullptr for empty text or no font
        int w = 0, h = 0;                // pixels
    };
    // pixelSize: the font's em size in pixels (1..400). wrapWidth > 0 wraps at that many pixels.
    // align: 0 left, 1 centre, 2 right (for the lines of wrapped text). The colour is rendered in (its
    // alpha is not: the caller fades the texture), so drawing needs no colour modulation.
    Rendered get(SDL_Renderer* r, const std::string& text, int pixelSize, int wrapWidth = 0, int align = 1,
                 SDL_Color color = {255, 255, 255, 255});

    // Called once per drawn frame: frees textures unused for `maxIdleFrames` frames.
    void endFrame(int maxIdleFrames = 120);
    void clear();
    int size() const { return static_cast<int>(cache_.size()); }

private:
    TTF_Font* font(int pixelSize, int outline);

    struct Slot {
        Rendered r;
        unsigned lastUsed = 0;
    };
    std::string fontFile_ = kDefaultFont;
    bool fontFailed_ = false;
    std::string bytes_;                               // the font file, read once; the faces read from it
    std::map<std::pair<int, int>, TTF_Font*> fonts_;  // by pixel size and outline width
    std::map<std::tuple<std::string, int, int, int, uint32_t>, Slot> cache_;
    unsigned frame_ = 0;
};

}  // namespace ff
