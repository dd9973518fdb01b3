#include "engine/frontend/SdlUiDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/frontend/SdlColor.h"

namespace ff {

namespace {

// The usual colour-tint transition of a button's own picture.
constexpr Color kPressedTint{0.78f, 0.78f, 0.78f, 1};
constexpr Color kDisabledTint{0.78f, 0.78f, 0.78f, 0.5f};

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void SdlUiDrawer::draw(SDL_Renderer* r, const SdlUiLayout& layout, ArtLibrary& art, SdlTextCache& text,
                       double seconds) {
    r_ = r;
    seconds_ = seconds;
    art_ = &art;
    text_ = &text;
    for (const UiElement& e : layout.elements()) {
        if (e.w <= 0 || e.h <= 0) continue;
        Color tint;
        if (e.button) {
            if (!e.button->interactable)
                tint = kDisabledTint;
            else if (e.button->held())
                tint = kPressedTint;
        } else if (e.toggle && !e.toggle->interactable) {
            tint = kDisabledTint;
        }
        if (e.image)
            drawImage(e, tint);
        else if (e.toggle && e.object->transform().childCount() == 0)
            drawToggleBox(e);
        if (e.rig) drawRig(e);
        if (e.text) drawText(e);
    }
}

void SdlUiDrawer::drawRig(const UiElement& e) {
    const RigRenderer& rr = *e.rig;
    const RigLayout* rig = art_->rig(rr.rig, rr.skin);
    if (!rig || rig->naturalHeight <= 0) return;
    SdlRigPoser::solve(*rig, rr.object().get<Animator>(), rig->naturalHeight, posed_);
    const float px = e.h / rig->naturalHeight;  // screen pixels per rig unit: the figure fills the rect's height
    const float footX = e.x + e.w * 0.5f, footY = e.y + e.h;
    for (int i : rig->drawOrder) {
        const size_t slot = static_cast<size_t>(i);
        const RigPart& part = rig->parts[slot];
        const std::string& name = slot < rr.parts.size() && !rr.parts[slot].empty() ? rr.parts[slot].name : part.sprite;
        const ArtSprite* info = art_->sprite(name);
        if (!info) continue;
        float w = info->size.x * px, h = info->size.y * px;
        ArtLibrary::Picture pic = art_->picture(r_, name, w, h, part.tint, true);
        if (!pic) continue;
        const PosedPart& pp = posed_[slot];
        // The part's pivot sits on its joint; SDL turns clockwise about a point measured from the top left.
        SDL_FPoint pivot{info->pivot.x * w, (1 - info->pivot.y) * h};
        SDL_FRect dst{footX + pp.pos.x * px - pivot.x, footY - pp.pos.y * px - pivot.y, w, h};
        SDL_SetTextureColorMod(pic.tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(pic.tex, toSdl(rr.color).a);
        SDL_SetTextureBlendMode(pic.tex, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(r_, pic.tex, nullptr, &dst, -pp.angle, &pivot, SDL_FLIP_NONE);
    }
}

void SdlUiDrawer::drawImage(const UiElement& e, Color tint) {
    const Image& img = *e.image;
    Color c = multiply(img.color, tint);
    if (c.a <= 0.002f) return;  // an invisible hit area
    float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    if (fill <= 0) return;
    // Whole pixels: a picture made for this size then copies one to one.
    float x0 = std::round(e.x), y0 = std::round(e.y);
    float w = std::round(e.x + e.w) - x0, h = std::round(e.y + e.h) - y0;
    SDL_FRect dst{x0, y0, std::round(w * fill), h};
    std::string_view name = art_->frameAt(img.sprite.name, seconds_);
    const ArtSprite* info = art_->sprite(name);
    bool sliced = info && info->sliced() && std::fabs(e.angle) < 0.01f;
    // A sliced picture is rasterised at its own size (its borders are drawn at that size), not stretched.
    float wantW = sliced ? info->size.x * e.scale : w, wantH = sliced ? info->size.y * e.scale : h;
    Color rgb{c.r, c.g, c.b, 1};  // baked into the picture; the alpha fades the copy
    ArtLibrary::Picture pic = img.sprite.empty() ? ArtLibrary::Picture{} : art_->picture(r_, name, wantW, wantH, rgb);
    SDL_Color sc = toSdl(c);
    if (!pic) {
        // No sprite: a flat panel in the image's colour; an unknown sprite: the library logged it, and a
        // magenta panel shows where it belongs.
        if (!img.sprite.empty()) sc = {255, 0, 200, static_cast<Uint8>(std::min<int>(sc.a, 150))};
        SDL_SetRenderDrawBlendMode(r_, sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, sc.r, sc.g, sc.b, sc.a);
        SDL_RenderFillRectF(r_, &dst);
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        return;
    }
    SDL_SetTextureColorMod(pic.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(pic.tex, sc.a);
    SDL_SetTextureBlendMode(pic.tex, pic.opaque && sc.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (sliced) {
        drawSliced(pic, *info, e, fill);
        return;
    }
    SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(pic.w * fill))), pic.h};
    if (std::fabs(e.angle) < 0.01f) {
        SDL_RenderCopyF(r_, pic.tex, fill < 1 ? &src : nullptr, &dst);
    } else {
        SDL_FPoint centre{e.w * 0.5f, e.h * 0.5f};
        SDL_RenderCopyExF(r_, pic.tex, fill < 1 ? &src : nullptr, &dst, -e.angle, &centre, SDL_FLIP_NONE);
    }
}

void SdlUiDrawer::drawSliced(const ArtLibrary::Picture& pic, const ArtSprite& info, const UiElement& e, float fill) {
    SDL_Texture* tex = pic.tex;
    int tw = pic.w, th = pic.h;
    // Borders keep their reference size (source pixels are reference pixels); a rect too small for
    // them shrinks them evenly.
    float l = info.slice[0] * e.scale, t = info.slice[1] * e.scale, r = info.slice[2] * e.scale,
          b = info.slice[3] * e.scale;
    float fx = l + r > e.w ? e.w / (l + r) : 1, fy = t + b > e.h ? e.h / (t + b) : 1;
    l *= fx, r *= fx, t *= fy, b *= fy;
    float kx = tw / info.size.x, ky = th / info.size.y;  // texture pixels per source pixel
    float sxs[4] = {0, info.slice[0] * kx, tw - info.slice[2] * kx, static_cast<float>(tw)};
    float sys[4] = {0, info.slice[1] * ky, th - info.slice[3] * ky, static_cast<float>(th)};
    // The nine pieces meet on whole pixels: pieces placed at fractions are rounded one by one and
    // leave hairline gaps (or doubled lines) between them.
    float dxs[4] = {std::round(e.x), std::round(e.x + l), std::round(e.x + e.w - r), std::round(e.x + e.w)};
    float dys[4] = {std::round(e.y), std::round(e.y + t), std::round(e.y + e.h - b), std::round(e.y + e.h)};
    SDL_Rect clip{static_cast<int>(std::floor(e.x)), static_cast<int>(std::floor(e.y)),
                  static_cast<int>(std::ceil(e.w * fill)) + 1, static_cast<int>(std::ceil(e.h)) + 1};
    if (fill < 1) SDL_RenderSetClipRect(r_, &clip);
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            SDL_Rect src{static_cast<int>(std::lround(sxs[i])), static_cast<int>(std::lround(sys[j])),
                         static_cast<int>(std::lround(sxs[i + 1] - sxs[i])),
                         static_cast<int>(std::lround(sys[j + 1] - sys[j]))};
            SDL_FRect dst{dxs[i], dys[j], dxs[i + 1] - dxs[i], dys[j + 1] - dys[j]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            SDL_RenderCopyF(r_, tex, &src, &dst);
        }
    if (fill < 1) SDL_RenderSetClipRect(r_, nullptr);
}

void SdlUiDrawer::drawText(const UiElement& e) {
    const Text& t = *e.text;
    int px = static_cast<int>(std::lround(t.fontSize * e.scale));
    if (px < 2 || t.color.a <= 0.002f) return;
    int align = t.align == Text::Align::Left ? 0 : t.align == Text::Align::Right ? 2 : 1;
    SDL_Color sc = toSdl(t.color);
    SdlTextCache::Rendered txt = text_->get(r_, t.text, px, 0, align, sc);
    if (txt.w > e.w + 1 && e.w >= px) txt = text_->get(r_, t.text, px, static_cast<int>(e.w), align, sc);
    if (!txt.texture) return;
    float x = align == 0 ? e.x : align == 2 ? e.x + e.w - txt.w : e.x + (e.w - txt.w) * 0.5f;
    float y = e.y + (e.h - txt.h) * 0.5f;
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(txt.w), static_cast<float>(txt.h)};
    SDL_SetTextureAlphaMod(txt.texture, sc.a);
    SDL_RenderCopyF(r_, txt.texture, nullptr, &dst);
}

void SdlUiDrawer::drawToggleBox(const UiElement& e) {
    // A toggle built without pictures: a box at its left edge, ticked while on.
    float side = std::min(e.w, e.h);
    SDL_FRect box{e.x, e.y + (e.h - side) * 0.5f, side, side};
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r_, 28, 26, 46, 220);
    SDL_RenderFillRectF(r_, &box);
    SDL_SetRenderDrawColor(r_, 255, 255, 255, 255);
    SDL_RenderDrawRectF(r_, &box);
    if (!e.toggle->isOn) return;
    auto stroke = [&](SDL_FPoint a, SDL_FPoint b) {
        float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
        float w = std::max(2.0f, side * 0.12f);
        float nx = -dy / len * w * 0.5f, ny = dx / len * w * 0.5f;
        SDL_Color c{120, 230, 120, 255};
        SDL_Vertex v[4] = {{{a.x + nx, a.y + ny}, c, {0, 0}},
                           {{b.x + nx, b.y + ny}, c, {0, 0}},
                           {{b.x - nx, b.y - ny}, c, {0, 0}},
                           {{a.x - nx, a.y - ny}, c, {0, 0}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
    };
    SDL_FPoint p0{box.x + side * 0.2f, box.y + side * 0.55f}, p1{box.x + side * 0.42f, box.y + side * 0.78f},
        p2{box.x + side * 0.82f, box.y + side * 0.25f};
    stroke(p0, p1);
    stroke(p1, p2);
}

}  // namespace ff
