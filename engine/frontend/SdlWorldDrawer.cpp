/*
 * Collects the world's visible components once a frame and turns them into SDL draw calls. draw()
 * gathers drawables into a list, sorts it back to front and hands each entry to the method for its
 * kind. Sprites, rig parts and texts are described as a Quad in world units, which place()
 * converts to pixels and culls, and blit() then sends to the renderer or the software frame.
 * Sprites held behind a rig part stay out of the list, and drawRig() draws them just before that
 * part. The helpers read the renderer, art library, view and time that draw() stores first, so
 * they work only inside that call.
 */
#include "engine/frontend/SdlWorldDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/art/SdlSoftBlit.h"
#include "engine/frontend/SdlColor.h"
#include "engine/physics/PoseInterpolation.h"
#include "platform/log.h"
#include "platform/ui.h"

namespace ff {

namespace {

// Counter-clockwise in the world's y-up axes: (1, 0) turned by 90 degrees gives (0, 1).
Vec2 rotate(Vec2 v, float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

SdlWorldDrawer::~SdlWorldDrawer() { releaseTextures(); }

// Destroys only the discs made by disc(). SDL frees a renderer's textures along with the renderer,
// so this has to run before the renderer goes. The map is emptied too, so that a later disc() call
// makes new textures instead of returning dead handles, and the destructor can run this again
// without harm.
void SdlWorldDrawer::releaseTextures() {
    for (auto& [key, pic] : discs_) SDL_DestroyTexture(pic.tex);
    discs_.clear();
}

void SdlWorldDrawer::draw(SDL_Renderer* r, World& world, const SdlView& view, ArtLibrary& art, SdlTextCache& text) {
    r_ = r;
    art_ = &art;
    text_ = &text;
    view_ = view;
    time_ = world.time();
    stats_ = {};
    items_.clear();
    held_.clear();
    // The shifts are keyed by Transform address. When the world has no interpolation system the
    // map is emptied, or entries from an earlier draw would still move things.
    if (auto* poses = world.system<PoseInterpolation>())
        poses->beginDraw(world, shifts_);
    else
        shifts_.clear();
    uint32_t seq = 0;
    for (const auto& o : world.objects()) {
        // Counted before the skip below, so the number is the object's place in the world's list.
        // Components of one object share it, and the stable sort then keeps them in component
        // order.
        ++seq;
        if (o->isDestroying() || !o->activeInHierarchy()) continue;
        float z = o->transform().position().z;
        for (const auto& c : o->components()) {
            Component* comp = c.get();
            if (auto* s = dynamic_cast<SpriteRenderer*>(comp)) {
                int part = -1;
                if (!s->enabled() || s->sprite.empty()) continue;
                // A held sprite never enters items_, so its own z does not matter: it appears
                // wherever its rig is sorted. If heldUnder() refuses, the sprite is sorted like
                // any other, even though it may still follow its socket.
                if (!s->socket.empty() && heldUnder(*s, part))
                    held_[s->transform().parent()->object().get<RigRenderer>()].push_back({part, s});
                else
                    items_.push_back({s->sortingOrder, z, seq, Kind::Sprite, s});
            } else if (auto* rr = dynamic_cast<RigRenderer*>(comp)) {
                // A figure on an interface object is the interface's to draw.
                if (rr->enabled() && !o->get<UiRect>()) items_.push_back({rr->sortingOrder, z, seq, Kind::Rig, rr});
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
    std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther first
        return a.seq < b.seq;
    });
    // The sorting order of held sprites counts only among those of the same rig, and equal orders
    // keep the order in which they were found.
    for (auto& [rig, list] : held_)
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.second->sortingOrder < b.second->sortingOrder; });
    stats_.items = static_cast<int>(items_.size());
    // The kind was recorded beside the dynamic_cast that found the component, which is what makes
    // the static_casts below valid.
    for (const Item& it : items_) {
        switch (it.kind) {
            case Kind::Sprite:
                drawSprite(*static_cast<SpriteRenderer*>(it.b));
                break;
            case Kind::Rig:
                drawRig(*static_cast<RigRenderer*>(it.b));
                break;
            case Kind::Particles:
                drawParticles(*static_cast<ParticleSystem*>(it.b));
                break;
            case Kind::Line:
                drawLine(*static_cast<LineRenderer*>(it.b));
                break;
            case Kind::Text:
                drawText(*static_cast<TextMesh*>(it.b));
                break;
        }
    }
}

// Turns a world quad into an unrotated pixel rectangle plus the point to turn it around. The
// rotation is used here only to find the bounds for culling; blit() applies it when drawing. On
// false, out is left unset.
bool SdlWorldDrawer::place(const Quad& q, Placed& out) {
    float wpx = q.sizeWorld.x * view_.ppu, hpx = q.sizeWorld.y * view_.ppu;
    if (wpx < 0.5f || hpx < 0.5f) return false;
    Vec2 p = view_.toScreen(q.pivotWorld);
    // The pivot is a share of the width from the left, so mirroring swaps sides: a pivot of 0.25
    // on a 100 pixel quad lies at 25, or at 75 when mirrored. The height works the other way
    // round, as pivots count from the bottom and pixels from the top.
    float cx = (q.mirror ? 1 - q.pivot.x : q.pivot.x) * wpx;
    float cy = (q.flipY ? q.pivot.y : 1 - q.pivot.y) * hpx;
    // The turned quad's own bounds: a tall wall beside the screen is not drawn (nor rasterised) just
    // because a loose bound around its pivot reached in.
    float rad = static_cast<float>(view_.roll - q.angle) * kDegToRad;  // clockwise on the y-down screen
    float c = std::cos(rad), sn = std::sin(rad);
    float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
    // The four corners relative to the pivot are turned and their extremes kept. A 100 x 40 quad
    // with a central pivot spans 50 by 20 to each side, and 20 by 50 after a quarter turn.
    for (float x : {-cx, wpx - cx})
        for (float y : {-cy, hpx - cy}) {
            float rx = x * c - y * sn, ry = x * sn + y * c;
            x0 = std::min(x0, rx), x1 = std::max(x1, rx), y0 = std::min(y0, ry), y1 = std::max(y1, ry);
        }
    // A pixel of slack: a picture placed on whole pixels may move by half of one.
    if (p.x + x1 < -1 || p.y + y1 < -1 || p.x + x0 > view_.w + 1 || p.y + y0 > view_.h + 1) {
        ++stats_.culled;
        return false;
    }
    out.dst = {p.x - cx, p.y - cy, wpx, hpx};
    out.centre = {cx, cy};
    return true;
}

// Expects a rectangle from place(). The colour in the quad modulates the texture; a tint baked
// into the picture was already applied when the picture was made.
void SdlWorldDrawer::blit(const ArtLibrary::Picture& pic, const Quad& q, const Placed& at, bool placeholder) {
    ++stats_.quads;
    SDL_FRect dst = at.dst;
    if (!pic) {
        if (!placeholder) return;
        // A missing sprite shows as a magenta box, so it is noticed rather than silently absent.
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r_, 255, 0, 200, 150);
        SDL_RenderFillRectF(r_, &dst);
        SDL_SetRenderDrawColor(r_, 40, 0, 30, 255);
        SDL_RenderDrawRectF(r_, &dst);
        return;
    }
    SDL_Color c = toSdl(q.color);
    SDL_SetTextureColorMod(pic.tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(pic.tex, c.a);
    // Blending is switched off only when nothing can show through: an opaque picture with no tint
    // and full alpha. The mode and the modulation stay on the texture between copies, so they are
    // set on every call.
    bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    SDL_SetTextureBlendMode(pic.tex, plain && pic.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_FPoint centre = at.centre;
    // A picture made for this size is placed on whole pixels, so the copy is one to one.
    if (std::fabs(dst.w - pic.w) < 1 && std::fabs(dst.h - pic.h) < 1) {
        // The rotation centre takes up what rounding removes, so the pivot stays at the same
        // screen point. With dst.x at 10.3 and the centre at 5, the corner moves to 10 and the
        // centre to 5.3, and both add up to 15.3.
        float x = std::round(dst.x), y = std::round(dst.y);
        centre = {centre.x + dst.x - x, centre.y + dst.y - y};
        dst = {x, y, static_cast<float>(pic.w), static_cast<float>(pic.h)};
    }
    int flip = (q.mirror ? SDL_FLIP_HORIZONTAL : 0) | (q.flipY ? SDL_FLIP_VERTICAL : 0);
    double cw = view_.roll - q.angle;  // SDL turns clockwise on a y-down screen
    bool oneToOne = dst.w == pic.w && dst.h == pic.h;
    // The direct path needs a software frame and a picture with soft pixels, and is taken only for
    // a turn of at least 0.05 degrees or a change of size. Upright copies at their own size,
    // flipped ones included, stay with the renderer.
    if (soft_ && pic.soft && (std::fabs(cw) >= 0.05 || !oneToOne)) {
        SDL_RenderFlush(r_);  // what the renderer has queued goes under this
        SoftBlit how{dst, centre, cw, q.mirror, q.flipY, c};
        softBlit(soft_, nullptr, *pic.soft, how);
        return;
    }
    if (std::fabs(cw) < 0.05 && flip == 0)
        SDL_RenderCopyF(r_, pic.tex, nullptr, &dst);
    else
        SDL_RenderCopyExF(r_, pic.tex, nullptr, &dst, cw, &centre, static_cast<SDL_RendererFlip>(flip));
}

void SdlWorldDrawer::drawQuad(std::string_view sprite, const Quad& q, Color bakedTint, bool flat) {
    Placed at;
    // Placing comes first because the picture is requested at its size in pixels, and nothing
    // should be requested for a quad that is culled.
    if (!place(q, at)) return;
    blit(art_->picture(r_, sprite, at.dst.w, at.dst.h, bakedTint, true, flat), q, at, true);
}

// True only if the parent has an enabled rig whose layout is known and whose socket is marked as
// behind. part is written only in that case. It tests the same parent that draw() then uses as the
// key into held_.
bool SdlWorldDrawer::heldUnder(const SpriteRenderer& s, int& part) {
    Transform* parent = s.transform().parent();
    auto* rr = parent ? parent->object().get<RigRenderer>() : nullptr;
    if (!rr || !rr->enabled()) return false;
    const RigLayout* rig = art_->rig(rr->rig, rr->skin);
    if (!rig) return false;
    auto it = rig->sockets.find(s.socket);
    if (it == rig->sockets.end() || !it->second.behind) return false;
    part = it->second.part;
    return true;
}

// Works out where a socket sprite goes by comparing the rig's rest pose with its current pose.
// Returns false when there is no parent, rig or such socket, and drawSprite() then uses the
// sprite's ordinary transform.
bool SdlWorldDrawer::riddenPlacement(const SpriteRenderer& s, Placement2D& out) {
    Transform* parent = s.transform().parent();
    if (!parent) return false;
    auto* rr = parent->object().get<RigRenderer>();
    const RigLayout* rig = rr ? art_->rig(rr->rig, rr->skin) : nullptr;
    if (!rig) return false;
    auto* anim = parent->object().get<Animator>();
    // Solved without an animator, this gives the rest pose, against which the sprite's local
    // position is measured.
    SdlRigPoser::solve(*rig, nullptr, rr->height, riderRest_);
    SdlRigPoser::solve(*rig, anim, rr->height, riderPosed_);
    PosedPart s0, s1;
    if (!SdlRigPoser::socket(*rig, riderRest_, rr->height, s.socket, s0) ||
        !SdlRigPoser::socket(*rig, riderPosed_, rr->height, s.socket, s1))
        return false;
    PartPose weapon = anim ? anim->partPose(BodyPart::Weapon) : PartPose{};
    const ArtSprite* info = art_->sprite(art_->frameAt(s.sprite.name, time_));
    float turn = s1.angle - s0.angle + weapon.rot + (info ? info->gripAngle : 0.0f);
    Vec3 lp = s.transform().localPosition();
    // The sprite keeps its offset from the resting socket, turned along with it. With the socket
    // at (0.3, 1.0) at rest and the sprite at (0.4, 1.0), a socket moved to (0.5, 1.2) and turned
    // by 90 degrees puts the sprite at (0.5, 1.3). The weapon pose is a fraction of the rig's
    // height, so it is scaled by it.
    Vec2 local = s1.pos + rotate(lp.xy() - s0.pos, s1.angle - s0.angle) + Vec2{weapon.dx, weapon.dy} * rr->height;
    float localAngle = s.transform().localEulerAngles().z + turn;
    // Into the world through the rig object's placement, as its own rig parts are.
    Placement2D P = placementOf(*parent);
    Vec2 v{local.x * P.scale.x * (P.mirror ? -1.0f : 1.0f), local.y * P.scale.y};
    Vec3 ls = s.transform().localScale();
    out.pos = P.pos + rotate(v, P.angle);
    // Mirroring reverses the sense of a turn: with the rig at 10 degrees and the sprite at 30, the
    // result is 40 plain and -20 mirrored.
    out.angle = P.mirror ? P.angle - localAngle : P.angle + localAngle;
    out.scale = {P.scale.x * std::fabs(ls.x), P.scale.y * std::fabs(ls.y)};
    // A negative scale is a flip. Scales were made positive above, and two flips on the same axis
    // cancel out.
    out.mirror = P.mirror != (ls.x < 0);
    out.flipY = P.flipY != (ls.y < 0);
    return true;
}

void SdlWorldDrawer::drawTiled(const ArtSprite& info, const Quad& q, std::string_view name, Vec2 scale) {
    Vec2 W = q.sizeWorld;
    float tw = W.x, th = W.y;
    // Three cases give the size of one repeat. Art that tiles both ways but is not sized in world
    // units falls through to the strip case and repeats along x only. As a strip, art of 2 x 0.5
    // drawn 1 high repeats every 4 units.
    if (info.tileX && info.tileY && info.space == ArtSprite::Space::World) {
        tw = info.size.x * scale.x;  // a fill repeats at its own size both ways
        th = info.size.y * scale.y;
    } else if (info.tileX) {
        tw = W.y * info.size.x / info.size.y;  // a strip keeps its proportions at the drawn height
    } else {
        th = W.x * info.size.y / info.size.x;
    }
    Placed at;
    if (!place(q, at)) return;
    // The repeats are composed once into one picture of the whole size, then drawn like any sprite.
    blit(art_->tiled(r_, name, at.dst.w, at.dst.h, tw * view_.ppu, th * view_.ppu), q, at, true);
}

void SdlWorldDrawer::drawSprite(const SpriteRenderer& s) {
    Placement2D P;
    bool ridden = !s.socket.empty() && riddenPlacement(s, P);
    // An unresolved socket also ends up here, so the sprite is still drawn, at its own transform.
    if (!ridden) P = placementOf(s.transform());
    P.pos = P.pos + PoseInterpolation::shiftOf(s.transform(), shifts_);
    std::string_view name = art_->frameAt(s.sprite.name, time_);
    const ArtSprite* info = art_->sprite(name);
    Vec2 size = s.size;
    if (ridden && info) {
        // Held things keep their art's proportions inside the renderer's box.
        float f = std::min(s.size.x / info->size.x, s.size.y / info->size.y);
        size = info->size * f;
    }
    Quad q;
    q.pivotWorld = P.pos;
    q.sizeWorld = {size.x * P.scale.x, size.y * P.scale.y};
    q.pivot = info && !s.centred ? info->pivot : Vec2{0.5f, 0.5f};
    q.angle = P.angle;
    q.mirror = P.mirror != s.flipX;
    q.flipY = P.flipY;
    q.color = s.color;
    if (info && (info->tileX || info->tileY)) {
        drawTiled(*info, q, name, P.scale);
        return;
    }
    drawQuad(name, q, Color{});
}

void SdlWorldDrawer::drawRig(const RigRenderer& rr) {
    const RigLayout* rig = art_->rig(rr.rig, rr.skin);
    Placement2D P = placementOf(rr.transform());
    P.pos = P.pos + PoseInterpolation::shiftOf(rr.transform(), shifts_);
    if (!rig) {
        Quad q;
        q.pivotWorld = P.pos;
        q.sizeWorld = {rr.height * 0.45f * P.scale.x, rr.height * P.scale.y};
        q.pivot = {0.5f, 0};
        // insert() reports whether the name is new, so a missing rig is logged once per name while
        // its placeholder is drawn every frame.
        if (reportedRigs_.insert(rr.rig).second)
            log::message("Rig \"" + rr.rig + "\" (skin " + std::to_string(rr.skin) + ") is not in the art manifest; " +
                         "drawn as a placeholder on " + rr.object().name());
        Placed at;
        if (place(q, at)) blit({}, q, at, true);
        return;
    }
    const auto* anim = rr.object().get<Animator>();
    SdlRigPoser::solve(*rig, anim, rr.height, posed_);
    // Converts art sizes to this figure's height: 1.8 tall on a rig with a natural height of 2
    // gives 0.9.
    float k = rr.height / rig->naturalHeight;
    auto held = held_.find(&rr);
    for (int i : rig->drawOrder) {
        // Held sprites for part i are drawn before the part itself, so that it covers them.
        if (held != held_.end())
            for (auto& [part, sprite] : held->second)
                if (part == i) drawSprite(*sprite);
        const RigPart& part = rig->parts[static_cast<size_t>(i)];
        const PosedPart& pp = posed_[static_cast<size_t>(i)];
        const size_t slot = static_cast<size_t>(i);
        // A renderer may replace the picture of single parts by index; a missing or empty entry
        // falls back to the rig's own.
        const std::string& picture =
            slot < rr.parts.size() && !rr.parts[slot].empty() ? rr.parts[slot].name : part.sprite;
        const ArtSprite* info = art_->sprite(picture);
        Vec2 size = info ? info->size * k : Vec2{0.3f, 0.3f};
        Vec2 v{pp.pos.x * P.scale.x * (P.mirror ? -1.0f : 1.0f), pp.pos.y * P.scale.y};
        Quad q;
        q.pivotWorld = P.pos + rotate(v, P.angle);
        q.sizeWorld = {size.x * P.scale.x, size.y * P.scale.y};
        q.pivot = info ? info->pivot : Vec2{0.5f, 0.5f};
        q.angle = P.mirror ? P.angle - pp.angle : P.angle + pp.angle;
        q.mirror = P.mirror;
        Color col = part.skin ? multiply(rr.color, part.tint) : part.tint;
        // Only skin parts take the renderer's colour, but all parts take its alpha, so the whole
        // figure fades together.
        col.a = rr.color.a * part.tint.a;
        // A steady colour is baked into the part's picture (modulating each copy costs several times a
        // plain one in software); a colour that is sliding (a fuse) modulates the plain picture.
        bool steady = !part.skin || (rr.color.r == 1 && rr.color.g == 1 && rr.color.b == 1);
        q.color = steady ? Color{1, 1, 1, col.a} : col;
        drawQuad(picture, q, steady ? col : Color{});
        if (rr.flash > 0) {
            // The hit flash: the part's silhouette in white over it.
            q.color = {1, 1, 1, col.a * std::min(rr.flash, 1.0f)};
            drawQuad(picture, q, Color{}, true);
        }
    }
}

ArtLibrary::Picture SdlWorldDrawer::disc(Color tint) {
    // A soft dot for particles that name no sprite, one per colour: full in the middle, fading at the rim.
    SDL_Color c = toSdl(tint);
    // Alpha is left out of the key, since drawParticles() sets it for each copy; one disc serves
    // every opacity of a colour.
    uint32_t key = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    if (auto it = discs_.find(key); it != discs_.end()) return it->second;
    constexpr int kSize = 24;
    ArtLibrary::Picture pic;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
    // A failure returns an empty picture and caches nothing, so the next call tries again.
    if (!s) return pic;
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
            // Opacity is full up to two thirds of the radius and then falls to zero at the rim: at
            // 0.8 of the radius it is 0.6. The corners lie beyond the rim and clamp to zero.
            float a = std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f, 0.0f, 1.0f);
            px[y * (s->pitch / 4) + x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, static_cast<Uint8>(a * 255));
        }
    pic.tex = SDL_CreateTextureFromSurface(r_, s);
    SDL_FreeSurface(s);
    if (!pic.tex) return pic;
    SDL_SetTextureBlendMode(pic.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(pic.tex, SDL_ScaleModeLinear);
    pic.w = pic.h = kSize;
    discs_[key] = pic;
    return pic;
}

void SdlWorldDrawer::drawParticles(const ParticleSystem& ps) {
    // Each particle keeps its colour for life (baked into the picture) and fades out over its last 40 %
    // while shrinking to 60 %; the sizes come in four steps so each is a one-to-one copy.
    constexpr int kSteps = 4;
    float full = ps.size * view_.ppu;
    if (full < 1) return;
    ArtLibrary::Picture pics[kSteps];
    bool fromSprite = !ps.sprite.empty();
    for (int k = 0; k < kSteps; ++k) {
        // The four sides are 100, 87, 73 and 60 % of full size, so a 30 pixel particle is drawn at
        // 30, 26, 22 and 18.
        float side = full * (1.0f - 0.4f * k / (kSteps - 1));
        pics[k] = fromSprite ? art_->picture(r_, ps.sprite, side, side, ps.color) : ArtLibrary::Picture{};
        if (!pics[k]) pics[k] = disc(ps.color);  // an unknown sprite is logged once by the library
        if (!pics[k]) return;
        SDL_SetTextureBlendMode(pics[k].tex, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(pics[k].tex, 255, 255, 255);
    }
    for (const auto& p : ps.particles()) {
        // A particle with no lifetime counts as finished, which avoids a division by zero.
        float t = p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
        // At the very end of life t is 1 and the product is 4, one past the last picture, hence
        // the cap at 3.
        int k = std::min(kSteps - 1, static_cast<int>(t * kSteps));
        float side = full * (1.0f - 0.4f * k / (kSteps - 1));
        Vec2 c = view_.toScreen(p.pos);
        if (c.x + side < 0 || c.y + side < 0 || c.x - side > view_.w || c.y - side > view_.h) continue;
        float fade = t < 0.6f ? 1.0f : 1.0f - (t - 0.6f) / 0.4f;
        const ArtLibrary::Picture& pic = pics[k];
        // A picture of the expected width is copied at its own size. Others, such as the 24 pixel
        // disc, are stretched to the side.
        float w = pic.w == static_cast<int>(std::lround(side)) ? pic.w : side;
        float h = pic.w == static_cast<int>(std::lround(side)) ? pic.h : side;
        SDL_FRect dst{std::round(c.x - w * 0.5f), std::round(c.y - h * 0.5f), w, h};
        SDL_SetTextureAlphaMod(pic.tex, toByte(ps.color.a * fade));
        SDL_RenderCopyF(r_, pic.tex, nullptr, &dst);
        ++stats_.quads;
    }
}

void SdlWorldDrawer::drawLine(const LineRenderer& l) {
    Vec2 a = view_.toScreen(l.points[0].xy()), b = view_.toScreen(l.points[1].xy());
    Vec2 d = b - a;
    float len = d.length();
    // This also keeps the division by the length below away from zero.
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
        // The core moves each channel 70 % of the way to white, so 0.2 becomes 0.76. It is 40 % of
        // the width and is drawn after the beam, so it lies on top.
        Color core{l.color.r + (1 - l.color.r) * 0.7f, l.color.g + (1 - l.color.g) * 0.7f,
                   l.color.b + (1 - l.color.b) * 0.7f, l.color.a};
        quad(w * 0.4f, core);
    }
}

void SdlWorldDrawer::drawText(const TextMesh& t) {
    Placement2D P = placementOf(t.transform());
    P.pos = P.pos + PoseInterpolation::shiftOf(t.transform(), shifts_);
    int px = static_cast<int>(std::lround(t.size * P.scale.y * view_.ppu));
    if (px < 2) return;
    SdlTextCache::Rendered txt = text_->get(r_, t.text, px, 0, 1, toSdl(t.color));
    if (!txt.texture) return;
    // Centred on its position and never mirrored: a board turned with its owner still reads.
    Quad q;
    q.pivotWorld = P.pos;
    // The text was rendered at its final pixel size, so it is divided by the scale here for
    // place() to multiply back, giving a one-to-one copy.
    q.sizeWorld = {txt.w / view_.ppu, txt.h / view_.ppu};
    q.angle = P.mirror ? -P.angle : P.angle;
    q.color = {1, 1, 1, t.color.a};
    Placed at;
    if (place(q, at)) blit({txt.texture, txt.w, txt.h, false}, q, at, false);
}

}  // namespace ff
