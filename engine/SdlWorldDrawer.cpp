/*
 * Turns the live world into SDL draw calls in two passes: a walk over the objects collects the
 * enabled drawables with their sort keys, then each goes in sorted order to the draw method for
 * its kind. Sprites, tiles, rig parts and texts end in blit, which takes world units and a y-up
 * pivot and does the culling, flips and conversion to pixels; particles and lines send their own
 * geometry. draw first stores the renderer, art library, text cache, view and time in members that
 * the other methods read. The rest and posed lists are scratch space that the next solve
 * overwrites.
 */
#include "engine/SdlWorldDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/SdlColor.h"
#include "platform/log.h"

namespace ff {

namespace {

// Positive degrees turn counter-clockwise with y up: {1, 0} turned by 90 becomes {0, 1}.
Vec2 rotate(Vec2 v, float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

// SDL_DestroyRenderer frees its textures too, so the renderer must still be alive here, unless
// releaseTextures was called earlier and left disc_ null.
SdlWorldDrawer::~SdlWorldDrawer() { releaseTextures(); }

// Clearing the pointer makes a second call harmless and lets disc() build a new texture for the
// next renderer.
void SdlWorldDrawer::releaseTextures() {
    if (disc_) SDL_DestroyTexture(disc_);
    disc_ = nullptr;
}

void SdlWorldDrawer::draw(SDL_Renderer* r, World& world, const SdlView& view, ArtLibrary& art, SdlTextCache& text) {
    r_ = r;
    art_ = &art;
    text_ = &text;
    view_ = view;
    time_ = world.time();
    stats_ = {};
    items_.clear();
    uint32_t seq = 0;
    for (const auto& o : world.objects()) {
        // Counted before the skip, so the number is the object's place in the world's list.
        // Components of one object share it, and the stable sort then keeps them in component
        // order.
        ++seq;
        if (o->isDestroying() || !o->activeInHierarchy()) continue;
        float z = o->transform().position().z;
        for (const auto& c : o->components()) {
            Component* comp = c.get();
            if (auto* s = dynamic_cast<SpriteRenderer*>(comp)) {
                if (s->enabled() && !s->sprite.empty()) items_.push_back({s->sortingOrder, z, seq, Kind::Sprite, s});
            } else if (auto* rr = dynamic_cast<RigRenderer*>(comp)) {
                if (rr->enabled()) items_.push_back({rr->sortingOrder, z, seq, Kind::Rig, rr});
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
                if (ps->enabled() && !ps->particles().empty())
                    items_.push_back({ps->sortingOrder, z, seq, Kind::Particles, ps});
            } else if (auto* l = dynamic_cast<LineRenderer*>(comp)) {
                if (l->enabled()) items_.push_back({l->sortingOrder, z, seq, Kind::Line, l});
            } else if (auto* t = dynamic_cast<TextMesh*>(comp)) {
                if (t->enabled() && !t->text.empty()) items_.push_back({t->sortingOrder, z, seq, Kind::Text, t});
            }
        }
    }
    // Orders 0, 0 and 1 with z 2, 5 and 9 are drawn as z 5, z 2, z 9: the sorting order wins over
    // depth, and later items cover earlier ones.
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.seq < b.seq;
    });
    stats_.items = static_cast<int>(items_.size());
    for (const Item& it : items_) {
        // The kind was stored with the pointer after a successful dynamic_cast, so each
        // static_cast returns to the type that was found. A new kind needs both a branch above and
        // a case here.
        switch (it.kind) {
            case Kind::Sprite: drawSprite(*static_cast<SpriteRenderer*>(it.b)); break;
            case Kind::Rig: drawRig(*static_cast<RigRenderer*>(it.b)); break;
            case Kind::Particles: drawParticles(*static_cast<ParticleSystem*>(it.b)); break;
            case Kind::Line: drawLine(*static_cast<LineRenderer*>(it.b)); break;
            case Kind::Text: drawText(*static_cast<TextMesh*>(it.b)); break;
        }
    }
}

void SdlWorldDrawer::blit(SDL_Texture* tex, const Quad& q, bool placeholder, float cropX, float cropY) {
    float wpx = q.sizeWorld.x * view_.ppu, hpx = q.sizeWorld.y * view_.ppu;
    // Also drops zero and negative sizes. These quads count neither as drawn nor as culled.
    if (wpx < 0.5f || hpx < 0.5f) return;
    Vec2 p = view_.toScreen(q.pivotWorld);
    // With a pivot inside 0..1, a 30 by 40 px quad reaches at most 50 px from it, and this gives
    // 70. The test may keep a quad that is just off screen but does not drop a visible one.
    float reach = wpx + hpx;  // covers the quad whatever its pivot and turn
    if (p.x + reach < 0 || p.y + reach < 0 || p.x - reach > view_.w || p.y - reach > view_.h) {
        ++stats_.culled;
        return;
    }
    // The pivot in pixels from the left and top of dst. SDL flips the image inside dst, so a
    // flipped axis measures from the other side: a bottom pivot of 0 on a 100 px quad gives cy
    // 100, or 0 with flipY.
    float cx = (q.mirror ? 1 - q.pivot.x : q.pivot.x) * wpx;
    float cy = (q.flipY ? q.pivot.y : 1 - q.pivot.y) * hpx;
    SDL_FRect dst{p.x - cx, p.y - cy, wpx, hpx};
    ++stats_.quads;
    if (!tex) {
        if (!placeholder) return;
        // A missing sprite shows as a magenta box, so it is noticed rather than silently absent.
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, 255, 0, 200, 150);
        SDL_RenderFillRectF(r_, &dst);
        SDL_SetRenderDrawColor(r_, 40, 0, 30, 255);
        SDL_RenderDrawRectF(r_, &dst);
        return;
    }
    // Modulation stays on the texture, which other quads may share, so it is set again for every
    // blit.
    SDL_Color c = toSdl(q.color);
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_FPoint centre{cx, cy};
    int flip = (q.mirror ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    double cw = view_.roll - q.angle;  // SDL turns clockwise on a y-down screen
    SDL_Rect src;
    const SDL_Rect* srcp = nullptr;
    // The margin lets a full tile whose ratio is slightly off through rounding still use the whole
    // texture.
    if (cropX < 0.999f || cropY < 0.999f) {
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        int h = std::max(1, static_cast<int>(std::lround(th * cropY)));
        // Texture rows run from the top, so keeping the bottom part starts at th - h: 64 rows with
        // cropY 0.25 give 16 rows from row 48.
        src = {0, th - h, std::max(1, static_cast<int>(std::lround(tw * cropX))), h};
        srcp = &src;
    }
    if (std::fabs(cw) < 0.01 && flip == 0)
        SDL_RenderCopyF(r_, tex, srcp, &dst);
    else
        SDL_RenderCopyExF(r_, tex, srcp, &dst, cw, &centre, static_cast<SDL_RendererFlip>(flip));
}

// Places a sprite that rides on a socket of its parent's rig. The rig is solved once without an
// animator and once with it, and the socket's change between the two is applied to the sprite's
// local placement. Returns false without a parent, a known rig or the named socket, and drawSprite
// then uses the plain transform. Overwrites both rest_ and posed_.
bool SdlWorldDrawer::riddenPlacement(const SpriteRenderer& s, Placement2D& out) {
    Transform* parent = s.transform().parent();
    if (!parent) return false;
    auto* rr = parent->object().get<RigRenderer>();
    const RigLayout* rig = rr ? art_->rig(rr->rig, rr->skin) : nullptr;
    if (!rig) return false;
    auto* anim = parent->object().get<Animator>();
    SdlRigPoser::solve(*rig, nullptr, rr->height, rest_);
    SdlRigPoser::solve(*rig, anim, rr->height, posed_);
    PosedPart s0, s1;
    if (!SdlRigPoser::socket(*rig, rest_, rr->height, s.socket, s0) ||
        !SdlRigPoser::socket(*rig, posed_, rr->height, s.socket, s1))
        return false;
    PartPose weapon = anim ? anim->partPose(BodyPart::Weapon) : PartPose{};
    // The weapon's own rotation turns the sprite but is left out of the offset's rotation below,
    // so it spins the sprite about its pivot and not about the socket.
    float turn = s1.angle - s0.angle + weapon.rot;
    Vec3 lp = s.transform().localPosition();
    // The offset from the resting socket turns with the socket. With the socket staying at (0, 1)
    // but turned by 90, a sprite at (0.5, 1) moves to (0, 1.5). The weapon shift is in fractions
    // of the rig height.
    Vec2 local = s1.pos + rotate(lp.xy() - s0.pos, s1.angle - s0.angle) +
                 Vec2{weapon.dx, weapon.dy} * rr->height;
    float localAngle = s.transform().localEulerAngles().z + turn;
    // Into the world through the rig object's placement, as its own rig parts are.
    Placement2D P = placementOf(*parent);
    Vec2 v{local.x * P.scale.x * (P.mirror ? -1.0f : 1.0f), local.y * P.scale.y};
    Vec3 ls = s.transform().localScale();
    out.pos = P.pos + rotate(v, P.angle);
    // Mirroring reverses the sense of local turns: a parent at 10 with a local 30 gives 40, or -20
    // when mirrored.
    out.angle = P.mirror ? P.angle - localAngle : P.angle + localAngle;
    out.scale = {P.scale.x * std::fabs(ls.x), P.scale.y * std::fabs(ls.y)};
    // The sign of the scale becomes a flag, since blit drops negative sizes. A negative scale
    // under a mirrored parent cancels out.
    out.mirror = P.mirror != (ls.x < 0);
    out.flipY = P.flipY != (ls.y < 0);
    return true;
}

// Covers the quad with copies of one texture, from its lower-left corner along each row and then
// upwards, cropping the last column and row to fit. The caller makes sure that at least one tile
// flag is set, as the last branch takes vertical tiling for granted.
void SdlWorldDrawer::drawTiled(const ArtSprite& info, const Quad& q, std::string_view name, Vec2 scale) {
    Vec2 W = q.sizeWorld;
    float tw = W.x, th = W.y;
    if (info.tileX && info.tileY && info.space == ArtSprite::Space::World) {
        tw = info.size.x * scale.x;  // a fill repeats at its own size both ways
        th = info.size.y * scale.y;
    } else if (info.tileX) {
        // Art of 2 by 1 drawn 10 wide and 0.5 high gives tiles 1 wide, so ten of them.
        tw = W.y * info.size.x / info.size.y;  // a strip keeps its proportions at the drawn height
    } else {
        th = W.x * info.size.y / info.size.x;
    }
    // The 0.01 avoids an extra sliver: a ratio of 3.005 gives 3 tiles, while 3.5 gives 4 with the
    // last one cut in half.
    int nx = std::max(1, static_cast<int>(std::ceil(W.x / tw - 0.01f)));
    int ny = std::max(1, static_cast<int>(std::ceil(W.y / th - 0.01f)));
    if (nx * ny > 4096) nx = ny = 1;  // a typo in a size, not a wall of ten thousand tiles
    SDL_Texture* tex = art_->texture(r_, name, tw * view_.ppu, th * view_.ppu);
    float seam = 1.0f / view_.ppu;  // one pixel of overlap hides the rounding seam between tiles
    Vec2 base{-q.pivot.x * W.x, -q.pivot.y * W.y};
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            float lx = base.x + i * tw, ly = base.y + j * th;
            float cw = std::min(tw, W.x - i * tw), ch = std::min(th, W.y - j * th);
            Quad t = q;
            // With this pivot, pivotWorld is the tile's own corner. For a mirrored quad the offset
            // below is negated and blit extends the tile to the left, so the row grows the other
            // way.
            t.pivot = {0, 0};
            t.pivotWorld = q.pivotWorld + rotate({q.mirror ? -lx : lx, q.flipY ? -ly : ly}, q.angle);
            // Inner tiles get the extra pixel and the last ones do not, so the outer edge stays at
            // the asked size.
            t.sizeWorld = {cw + (i + 1 < nx ? seam : 0), ch + (j + 1 < ny ? seam : 0)};
            blit(tex, t, true, cw / tw, ch / th);
        }
    }
}

void SdlWorldDrawer::drawSprite(const SpriteRenderer& s) {
    Placement2D P;
    // An empty socket skips riddenPlacement and its two rig solves.
    if (s.socket.empty() || !riddenPlacement(s, P)) P = placementOf(s.transform());
    std::string_view name = art_->frameAt(s.sprite.name, time_);
    const ArtSprite* info = art_->sprite(name);
    Quad q;
    q.pivotWorld = P.pos;
    q.sizeWorld = {s.size.x * P.scale.x, s.size.y * P.scale.y};
    q.pivot = info ? info->pivot : Vec2{0.5f, 0.5f};
    q.angle = P.angle;
    // Flags combine by inequality, so flipX on a mirrored placement shows the art unflipped.
    q.mirror = P.mirror != s.flipX;
    q.flipY = P.flipY;
    q.color = s.color;
    if (info && (info->tileX || info->tileY)) {
        drawTiled(*info, q, name, P.scale);
        return;
    }
    SDL_Texture* tex = art_->texture(r_, name, q.sizeWorld.x * view_.ppu, q.sizeWorld.y * view_.ppu);
    blit(tex, q, true);
}

void SdlWorldDrawer::drawRig(const RigRenderer& rr) {
    const RigLayout* rig = art_->rig(rr.rig, rr.skin);
    Placement2D P = placementOf(rr.transform());
    if (!rig) {
        Quad q;
        q.pivotWorld = P.pos;
        q.sizeWorld = {rr.height * 0.45f * P.scale.x, rr.height * P.scale.y};
        q.pivot = {0.5f, 0};
        // insert reports true only the first time, so a rig name is logged once even if it fails
        // with several skins or objects.
        if (reportedRigs_.insert(rr.rig).second)
            log::message("Rig \"" + rr.rig + "\" (skin " + std::to_string(rr.skin) + ") is not in the art manifest; " +
                         "drawn as a placeholder on " + rr.object().name());
        blit(nullptr, q, true);
        return;
    }
    const auto* anim = rr.object().get<Animator>();
    SdlRigPoser::solve(*rig, anim, rr.height, posed_);
    // Art sizes are given for the natural height: a rig of natural height 2 drawn at 3 has k 1.5,
    // and a part of 0.4 becomes 0.6.
    float k = rr.height / rig->naturalHeight;
    // The entries index both rig->parts and posed_, so posed_ must hold the result of the solve
    // just above.
    for (int i : rig->drawOrder) {
        const RigPart& part = rig->parts[static_cast<size_t>(i)];
        const PosedPart& pp = posed_[static_cast<size_t>(i)];
        const ArtSprite* info = art_->sprite(part.sprite);
        Vec2 size = info ? info->size * k : Vec2{0.3f, 0.3f};
        Vec2 v{pp.pos.x * P.scale.x * (P.mirror ? -1.0f : 1.0f), pp.pos.y * P.scale.y};
        Quad q;
        q.pivotWorld = P.pos + rotate(v, P.angle);
        q.sizeWorld = {size.x * P.scale.x, size.y * P.scale.y};
        q.pivot = info ? info->pivot : Vec2{0.5f, 0.5f};
        q.angle = P.mirror ? P.angle - pp.angle : P.angle + pp.angle;
        q.mirror = P.mirror;
        q.color = part.skin ? multiply(rr.color, part.tint) : part.tint;
        // Replaces the alpha from either branch, so fading the renderer also fades parts that
        // ignore its colour: 0.5 with a tint alpha of 0.8 gives 0.4.
        q.color.a = rr.color.a * part.tint.a;
        SDL_Texture* tex = art_->texture(r_, part.sprite, q.sizeWorld.x * view_.ppu, q.sizeWorld.y * view_.ppu);
        blit(tex, q, true);
    }
}

// Built on first use and kept until releaseTextures. A failure returns null and leaves disc_
// unset, so the next call tries again.
SDL_Texture* SdlWorldDrawer::disc() {
    if (disc_) return disc_;
    // A soft white dot for particles that name no sprite: full in the middle, fading at the rim.
    constexpr int kSize = 32;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Opaque out to two thirds of the radius, then a straight fade: d 0.8 gives 0.6, and
            // the corners beyond the rim clamp to 0.
            float a = std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f);
            // pitch is in bytes, hence the division to step in 32-bit pixels.
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, 255, 255, 255, static_cast<Uint8>(a * 255));
        }
    disc_ = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (disc_) SDL_SetTextureBlendMode(disc_, SDL_BLENDMODE_BLEND);
    return disc_;
}

void SdlWorldDrawer::drawParticles(const ParticleSystem& ps) {
    float px = ps.size * view_.ppu;
    SDL_Texture* tex = ps.sprite.empty() ? nullptr : art_->texture(r_, ps.sprite, px, px);
    if (!tex) tex = disc();  // an unknown particle sprite is logged once by the library and drawn as a dot
    if (!tex) return;
    // One geometry call per system: every particle is a quad of the same texture, tinted by its age.
    static thread_local std::vector<SDL_Vertex> verts;
    // Both buffers keep their capacity between calls, so they must be cleared before each system.
    static thread_local std::vector<int> idx;
    verts.clear();
    idx.clear();
    for (const auto& p : ps.particles()) {
        // A particle without a positive life counts as fully aged, which avoids the division and
        // makes it transparent.
        float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
        // At t 0.8 the fade is 0.5. At the end of life the size below is down to 60 percent.
        float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;  // full for most of the life, then out
        float half = 0.5f * px * (1.0f - 0.4f * t);                // and a little smaller with age
        Vec2 c = view_.toScreen(p.pos);
        if (c.x + half < 0 || c.y + half < 0 || c.x - half > view_.w || c.y - half > view_.h) continue;
        Color col = ps.color;
        col.a *= fade;
        SDL_Color sc = toSdl(col);
        // Taken before the pushes, so it is the index of this quad's first corner: the second quad
        // starts at 4 and uses 4, 5, 6, 4, 6, 7.
        int base = static_cast<int>(verts.size());
        verts.push_back({{c.x - half, c.y - half}, sc, {0, 0}});
        verts.push_back({{c.x + half, c.y - half}, sc, {1, 0}});
        verts.push_back({{c.x + half, c.y + half}, sc, {1, 1}});
        verts.push_back({{c.x - half, c.y + half}, sc, {0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    }
    if (verts.empty()) return;
    stats_.quads += static_cast<int>(verts.size() / 4);
    // The tint is in the vertices, so modulation left on the texture by an earlier blit is set
    // back to neutral.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    SDL_RenderGeometry(r_, tex, verts.data(), static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
}

// The points are used as world positions; the object's own transform plays no part.
void SdlWorldDrawer::drawLine(const LineRenderer& l) {
    Vec2 a = view_.toScreen(l.points[0].xy()), b = view_.toScreen(l.points[1].xy());
    Vec2 d = b - a;
    float len = d.length();
    // Also keeps a zero length out of the division below.
    if (len < 0.5f) return;
    Vec2 n{-d.y / len, d.x / len};
    // A beam: the full width in the line's colour, with a paler core down the middle.
    auto quad = [&](float widthPx, Color col) {
        Vec2 o = n * (0.5f * widthPx);
        SDL_Color sc = toSdl(col);
        SDL_Vertex v[4] = {{{a.x + o.x, a.y + o.y}, sc, {0, 0}},
                           {{b.x + o.x, b.y + o.y}, sc, {0, 0}},
                           {{b.x - o.x, b.y - o.y}, sc, {0, 0}},
                           {{a.x - o.x, a.y - o.y}, sc, {0, 0}}};
        int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r_, nullptr, v, 4, idx, 6);
        ++stats_.quads;
    };
    float w = std::max(1.0f, l.width * view_.ppu);
    quad(w, l.color);
    if (w >= 4) {
        // Each channel goes 70 percent of the way to white, so 0.2 becomes 0.76, while alpha
        // stays.
        Color core{l.color.r + (1 - l.color.r) * 0.7f, l.color.g + (1 - l.color.g) * 0.7f,
                   l.color.b + (1 - l.color.b) * 0.7f, l.color.a};
        quad(w * 0.4f, core);
    }
}

void SdlWorldDrawer::drawText(const TextMesh& t) {
    Placement2D P = placementOf(t.transform());
    int px = static_cast<int>(std::lround(t.size * P.scale.y * view_.ppu));
    if (px < 2) return;
    SdlTextCache::Rendered txt = text_->get(r_, t.text, px);
    if (!txt.texture) return;
    // Centred on its position and never mirrored: a board turned with its owner still reads.
    Quad q;
    q.pivotWorld = P.pos;
    // Dividing by ppu cancels the multiplication in blit, so the text is drawn at the pixel size
    // it was rendered in.
    q.sizeWorld = {txt.w / view_.ppu, txt.h / view_.ppu};
    q.angle = P.angle;
    q.color = t.color;
    if (P.mirror) q.angle = -P.angle;
    blit(txt.texture, q, false);
}

}  // namespace ff
