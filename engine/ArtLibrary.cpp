/*
 * Turns a JSON manifest into lookup tables of sprites, flip-book sequences and rigs, then makes
 * SDL textures for the sprites on demand. load() fills the tables, dropping malformed entries one
 * at a time so the rest stay usable. At draw time a sequence name goes through frameAt() to become
 * a sprite name, which texture() looks up, answering from the entry's cache or handing over to
 * rasterise(). Files are read at first use and their bytes kept, so clearTextures() can drop the
 * textures and later calls rebuild them without touching the disk.
 */
#include "engine/ArtLibrary.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>

#include "platform/animation.h"
#include "platform/log.h"

namespace ff {

using nlohmann::json;

// One sprite's metadata together with its loading state and cached textures. The maps hold it by
// unique_ptr, so its address survives a rehash.
struct ArtLibrary::Entry {
    ArtSprite info;
    // False for entries that texture() makes up for names the manifest lacks; sprite() hides
    // those.
    bool fromManifest = true;
    // Set when the file can't be read or decoded, and not reset by clearTextures(), so a bad file
    // is tried once and not on each frame.
    bool failed = false;
    bool loaded = false;
    std::string bytes;                     // the file, read once
    std::map<int, SDL_Texture*> textures;  // by size step
};

namespace {

// Half-octave steps of the longer side: a zoom or a scale tween re-rasterises at most every 41 %.
constexpr int kMinStep = 4;    // 4 px
constexpr int kMaxStep = 22;   // 2048 px

// Rounds up, so the texture is at least as large as the request within the 4 to 2048 px range: 100
// px gives 2 * log2(100) = 13.29, hence step 14, which is 128 px. The small subtraction keeps an
// exact size such as 64 px on its own step 12 when the logarithm lands a hair above it.
int stepFor(float longSidePx) {
    float px = std::clamp(longSidePx, 4.0f, 2048.0f);
    return std::clamp(static_cast<int>(std::ceil(2.0f * std::log2(px) - 1e-3f)), kMinStep, kMaxStep);
}
int stepPixels(int step) { return static_cast<int>(std::lround(std::exp2(step * 0.5f))); }

bool readFile(const std::string& path, std::string& out) {
    // Binary mode matters because the same function reads images, whose bytes must not go through
    // newline translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// False means the key is present but malformed; a missing key counts as success. In both cases out
// keeps its earlier value, which is how the struct defaults survive.
bool readVec2(const json& j, const char* key, Vec2& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;  // optional: keep the default
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// Accepts exactly "#rrggbb" in either letter case and sets alpha to 1. "#ff8000" becomes (1,
// 0.502, 0, 1). On failure out is untouched.
bool parseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = s[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<unsigned>(d);
    }
    out = {((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1};
    return true;
}

void complain(const std::string& file, const std::string& entry, const std::string& what) {
    log::message(file + ": " + entry + ": " + what + "; entry skipped");
}

// Which pose track moves a part: the near ("_front") limbs are the animations' R side, the far
// ("_back") ones the L side; the crab's claws and legs and the exploding enemy's feet and fuse stand in
// for arms, thighs and the head.
int defaultBone(const std::string& part) {
    static const std::pair<const char*, const char*> kBases[] = {
        {"upper_arm", "arm"}, {"forearm", "fore"}, {"thigh", "thigh"}, {"shin", "shin"}, {"claw", "arm"},
        {"legs", "thigh"}, {"foot", "thigh"}, {"head", "head"}, {"fuse", "head"}, {"torso", "torso"},
        {"body", "torso"}, {"weapon", "weapon"}};
    // The side starts as R, so a part with no suffix, such as "claw", follows the R track.
    // "upper_arm_back" is cut to "upper_arm", maps to "arm" and ends up looking for "armL".
    std::string base = part, side = "R";
    // The position test accepts the marker only at the very end of the name.
    if (auto p = part.rfind("_front"); p != std::string::npos && p + 6 == part.size()) base = part.substr(0, p);
    if (auto p = part.rfind("_back"); p != std::string::npos && p + 5 == part.size()) {
        base = part.substr(0, p);
        side = "L";
    }
    for (auto& [b, track] : kBases) {
        if (base != b) continue;
        std::string name = track;
        // Head, torso and weapon have a single track each, so they take no side letter.
        if (name != "head" && name != "torso" && name != "weapon") name += side;
        for (int i = 0; i < kBodyPartCount; ++i)
            if (const char* n = bodyPartName(static_cast<BodyPart>(i)); n && name == n) return i;
    }
    return -1;
}

// Needs an exact track name. An unknown one gives -1, and the part then has no track: load() does
// not fall back to defaultBone() for it.
int boneByName(const std::string& track) {
    for (int i = 0; i < kBodyPartCount; ++i)
        if (const char* n = bodyPartName(static_cast<BodyPart>(i)); n && track == n) return i;
    return -1;
}

// Counter-clockwise for positive degrees with y up: (1, 0) turned by 90 becomes (0, 1).
Vec2 rotate(Vec2 v, float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Builds the solve and draw orders and measures the neutral height. False on a parent cycle.
bool finishRig(RigLayout& rig) {
    size_t n = rig.parts.size();
    std::vector<int> state(n, 0);  // 0 new, 1 visiting, 2 done
    // Depth-first walk towards the root. A part is appended only after its parent has been, which
    // gives solveOrder its parents-first guarantee whatever order the manifest lists them in.
    std::function<bool(int)> visit = [&](int i) {
        if (state[i] == 2) return true;
        // Meeting a part that is still being visited means the parent chain has come back to
        // itself; a part that names itself as parent is caught here too.
        if (state[i] == 1) return false;
        state[i] = 1;
        if (rig.parts[i].parent >= 0 && !visit(rig.parts[i].parent)) return false;
        state[i] = 2;
        rig.solveOrder.push_back(i);
        return true;
    };
    for (size_t i = 0; i < n; ++i)
        if (!visit(static_cast<int>(i))) return false;
    rig.drawOrder.resize(n);
    for (size_t i = 0; i < n; ++i) rig.drawOrder[i] = static_cast<int>(i);
    // The stable sort keeps parts of equal z in manifest order, so their overlap is predictable.
    std::stable_sort(rig.drawOrder.begin(), rig.drawOrder.end(),
                     [&](int a, int b) { return rig.parts[a].z < rig.parts[b].z; });
    // This has to come after the cycle check, since the walk up the parents would not end on a
    // cycle.
    auto top = rig.sockets.find("head_top");
    if (top != rig.sockets.end() && top->second.part >= 0) {
        // Walk up from the socket through the neutral angles.
        Vec2 p = top->second.offset;
        for (int i = top->second.part; i >= 0; i = rig.parts[i].parent) {
            // Turns the point by the part's own angle, then shifts it by the joint offset, which
            // expresses it in the parent's frame. With all angles 0, a socket 0.5 up a head that
            // sits 0.6 up a torso at height 0.9 gives 2.0.
            p = rotate(p, rig.parts[i].angle) + rig.parts[i].offset;
        }
        // A height of 0.1 or less is ignored and the default stays.
        if (p.y > 0.1f) rig.naturalHeight = p.y;
    }
    return true;
}

}  // namespace

// Linear search; when two parts share a name, the first one is found.
int RigLayout::partIndex(std::string_view name) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

// The constructor and destructor are defined here because unique_ptr<Entry> needs the complete
// Entry type, which the header only declares.
ArtLibrary::ArtLibrary() = default;
// Destroys SDL textures, so the library must go, or be cleared, before the renderer that made
// them.
ArtLibrary::~ArtLibrary() { clearTextures(); }

bool ArtLibrary::load(const std::string& artDir, std::string* error) {
    dir_ = artDir;
    const std::string file = artDir + "/manifest.json";
    std::string text;
    if (!readFile(file, text)) {
        if (error) *error = "cannot read " + file;
        return false;
    }
    // With exceptions turned off, a syntax error comes back as a discarded value, tested on the
    // next line.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = file + " is not a JSON object";
        return false;
    }
    if (auto it = doc.find("sprites"); it != doc.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            const json& s = (*it)[i];
            std::string where = "sprites[" + std::to_string(i) + "]";
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
                complain(file, where, "\"name\" must be a string");
                continue;
            }
            std::string name = s["name"].get<std::string>();
            where += " \"" + name + "\"";
            auto e = std::make_unique<Entry>();
            if (!s.contains("file") || !s["file"].is_string()) {
                complain(file, where, "\"file\" must be a string");
                continue;
            }
            e->info.file = s["file"].get<std::string>();
            // Both sides must be positive because texture() and rasterise() divide one by the
            // other. A missing size passes as 1 x 1.
            if (!readVec2(s, "size", e->info.size) || e->info.size.x <= 0 || e->info.size.y <= 0) {
                complain(file, where, "\"size\" must be two positive numbers");
                continue;
            }
            if (!readVec2(s, "pivot", e->info.pivot)) {
                complain(file, where, "\"pivot\" must be two numbers");
                continue;
            }
            // A missing or unrecognised space counts as "world".
            std::string space = s.contains("space") && s["space"].is_string() ? s["space"].get<std::string>() : "world";
            e->info.space = space == "ui" ? ArtSprite::Space::Ui : space == "bg" ? ArtSprite::Space::Backdrop
                                                                               : ArtSprite::Space::World;
            if (s.contains("tile") && s["tile"].is_string()) {
                std::string t = s["tile"].get<std::string>();
                e->info.tileX = t.find('x') != std::string::npos;
                e->info.tileY = t.find('y') != std::string::npos;
            }
            if (auto sl = s.find("slice"); sl != s.end()) {
                bool ok = sl->is_array() && sl->size() == 4;
                for (size_t k = 0; ok && k < 4; ++k) ok = (*sl)[k].is_number() && (*sl)[k].get<float>() >= 0;
                if (!ok) {
                    complain(file, where, "\"slice\" must be four numbers of at least 0");
                    continue;
                }
                for (size_t k = 0; k < 4; ++k) e->info.slice[k] = (*sl)[k].get<float>();
            }
            // Reached only once every check has passed. A later sprite of the same name replaces
            // the earlier one.
            entries_[name] = std::move(e);
        }
    }
    if (auto it = doc.find("sequences"); it != doc.end() && it->is_object()) {
        for (auto& [name, q] : it->items()) {
            ArtSequence seq;
            // At least one frame is required: frameAt() takes a remainder by the frame count.
            bool ok = q.is_object() && q.contains("frames") && q["frames"].is_array() && !q["frames"].empty();
            for (size_t k = 0; ok && k < q["frames"].size(); ++k) {
                ok = q["frames"][k].is_string();
                if (ok) seq.frames.push_back(q["frames"][k].get<std::string>());
            }
            if (ok && q.contains("fps")) ok = q["fps"].is_number() && q["fps"].get<float>() > 0;
            if (!ok) {
                complain(file, "sequences \"" + name + "\"", "needs string \"frames\" and a positive \"fps\"");
                continue;
            }
            seq.fps = q.value("fps", 10.0f);
            seq.loop = q.value("loop", true);
            sequences_[name] = std::move(seq);
        }
    }
    if (auto it = doc.find("rigs"); it != doc.end() && it->is_object()) {
        for (auto& [rigName, r] : it->items()) {
            std::string where = "rigs \"" + rigName + "\"";
            if (!r.is_object() || !r.contains("parts") || !r["parts"].is_array()) {
                complain(file, where, "\"parts\" must be an array");
                continue;
            }
            RigLayout rig;
            // Parent names run parallel to rig.parts and are resolved after the loop, so a part
            // may name a parent that is listed further down.
            std::vector<std::string> parents;
            bool ok = true;
            for (const json& p : r["parts"]) {
                RigPart part;
                if (!p.is_object() || !p.contains("part") || !p["part"].is_string() || !p.contains("sprite") ||
                    !p["sprite"].is_string()) {
                    complain(file, where, "each part needs string \"part\" and \"sprite\"");
                    // One bad part drops the whole rig, because other parts, sockets and poses may
                    // refer to it.
                    ok = false;
                    break;
                }
                part.name = p["part"].get<std::string>();
                part.sprite = p["sprite"].get<std::string>();
                parents.push_back(p.contains("parent") && p["parent"].is_string() ? p["parent"].get<std::string>() : "");
                bool numbers = readVec2(p, "offset", part.offset) &&
                               (!p.contains("angle") || p["angle"].is_number()) &&
                               (!p.contains("z") || p["z"].is_number());
                if (p.contains("tint") && (!p["tint"].is_string() || !parseHexColor(p["tint"].get<std::string>(), part.tint)))
                    numbers = false;
                if (!numbers) {
                    complain(file, where + " part \"" + part.name + "\"", "\"offset\", \"angle\", \"z\" or \"tint\" is malformed");
                    ok = false;
                    break;
                }
                part.angle = p.value("angle", 0.0f);
                part.z = static_cast<int>(std::lround(p.value("z", 0.0)));
                // A part may name its track ("bone": "foreR"); otherwise its name decides.
                part.bone = p.contains("bone") && p["bone"].is_string() ? boneByName(p["bone"].get<std::string>())
                                                                         : defaultBone(part.name);
                rig.parts.push_back(std::move(part));
            }
            for (size_t i = 0; ok && i < rig.parts.size(); ++i) {
                if (parents[i].empty()) continue;
                rig.parts[i].parent = rig.partIndex(parents[i]);
                if (rig.parts[i].parent < 0) {
                    complain(file, where + " part \"" + rig.parts[i].name + "\"", "parent \"" + parents[i] + "\" is not a part");
                    ok = false;
                }
            }
            if (!ok) continue;
            // When the list is present, every part is switched off first and only those named are
            // switched back on; an empty list therefore leaves none. Names that match no part are
            // ignored.
            if (auto sp = r.find("skin_parts"); sp != r.end() && sp->is_array()) {
                for (RigPart& part : rig.parts) part.skin = false;
                for (const json& n : *sp)
                    if (n.is_string())
                        if (int i = rig.partIndex(n.get<std::string>()); i >= 0) rig.parts[i].skin = true;
            }
            if (auto so = r.find("sockets"); so != r.end() && so->is_object()) {
                for (auto& [sname, s] : so->items()) {
                    RigSocket sock;
                    if (!s.is_object() || !s.contains("part") || !s["part"].is_string() || !readVec2(s, "offset", sock.offset))
                        continue;
                    sock.part = rig.partIndex(s["part"].get<std::string>());
                    sock.behind = s.value("behind", false);
                    // A socket on an unknown part is left out without a log line, so users of the
                    // map find only valid part indices.
                    if (sock.part >= 0) rig.sockets[sname] = sock;
                }
            }
            if (auto po = r.find("poses"); po != r.end() && po->is_object()) {
                for (auto& [pname, angles] : po->items()) {
                    if (!angles.is_object()) continue;
                    // Pose part names are not checked against the rig; entries that aren't numbers
                    // are passed over.
                    auto& pose = rig.poses[pname];
                    for (auto& [part, a] : angles.items())
                        if (a.is_number()) pose[part] = a.get<float>();
                }
            }
            // Runs last because it needs the resolved parents and reads the "head_top" socket.
            if (!finishRig(rig)) {
                complain(file, where, "the parts' parents form a cycle");
                continue;
            }
            rigs_[rigName] = std::move(rig);
        }
    }
    return true;
}

// Returns null for made-up entries as well, so the answer for an unlisted name is the same before
// and after texture() has seen it.
const ArtSprite* ArtLibrary::sprite(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() || !it->second->fromManifest ? nullptr : &it->second->info;
}

// The returned view points into the stored sequence or is the caller's own name, so it lives only
// as long as that does.
std::string_view ArtLibrary::frameAt(std::string_view name, double seconds) const {
    auto it = sequences_.find(name);
    if (it == sequences_.end()) return name;
    const ArtSequence& q = it->second;
    auto n = static_cast<long long>(q.frames.size());
    // Negative times show frame 0. With 4 frames at 10 fps, 1.25 s gives f = 12: a looping
    // sequence wraps to frame 0, a one-shot stays on frame 3.
    auto f = static_cast<long long>(std::floor(std::max(0.0, seconds) * q.fps));
    return q.frames[static_cast<size_t>(q.loop ? f % n : std::min(f, n - 1))];
}

const RigLayout* ArtLibrary::rig(std::string_view rig, int skin) const {
    std::string key = std::string(rig) + "/" + std::to_string(skin);
    auto it = rigs_.find(key);
    if (it == rigs_.end()) it = rigs_.find(std::string(rig) + "/0");
    // The last resort is a rig listed under its bare name, with no skin number, which then serves
    // any skin.
    if (it == rigs_.end()) it = rigs_.find(std::string(rig));
    return it == rigs_.end() ? nullptr : &it->second;
}

void ArtLibrary::reportMissing(std::string_view name, const std::string& why) {
    // Keyed by name alone, so a sprite that later fails for a different reason is not logged
    // again.
    if (reported_.insert(std::string(name)).second)
        log::message("Sprite \"" + std::string(name) + "\" " + why + "; drawn as a placeholder");
}

SDL_Texture* ArtLibrary::texture(SDL_Renderer* r, std::string_view name, float pxW, float pxH) {
    if (name.empty()) return nullptr;
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        std::string key(name);
        // Not in the manifest: an SVG of that name in the art folder still works (sized 1 x 1 unit).
        auto e = std::make_unique<Entry>();
        e->fromManifest = false;
        e->info.file = key + ".svg";
        // Stored even if the file turns out not to exist, so the failure is remembered with the
        // entry.
        it = entries_.emplace(key, std::move(e)).first;
    }
    Entry& e = *it->second;
    if (e.failed) return nullptr;
    float aspect = e.info.size.x / e.info.size.y;
    // Finds the longer side that covers both requested dimensions at the sprite's own proportions.
    // A 2 x 1 sprite asked for at 100 x 80 needs max(100, 80 * 2) = 160, which is step 15, and
    // rasterise() makes it 181 x 91.
    float longSide = aspect >= 1 ? std::max(pxW, pxH * aspect) : std::max(pxH, pxW / aspect);
    bool svg = e.info.file.size() > 4 && e.info.file.compare(e.info.file.size() - 4, 4, ".svg") == 0;
    // Step 0 lies below kMinStep, so it can't be mistaken for an SVG size. The suffix test is
    // case-sensitive.
    int step = svg ? stepFor(longSide) : 0;  // bitmaps have one texture at their own size
    if (auto t = e.textures.find(step); t != e.textures.end()) return t->second;
    return rasterise(r, e, name, step);
}

SDL_Texture* ArtLibrary::rasterise(SDL_Renderer* r, Entry& e, std::string_view name, int step) {
    if (!e.loaded) {
        e.loaded = true;
        if (!readFile(dir_ + "/" + e.info.file, e.bytes)) {
            e.failed = true;
            reportMissing(name, e.fromManifest ? "has no readable file " + e.info.file : "is not in the art manifest");
            return nullptr;
        }
    }
    // SDL reads straight from e.bytes without copying, so the string must stay unchanged until
    // decoding is over.
    SDL_RWops* rw = SDL_RWFromConstMem(e.bytes.data(), static_cast<int>(e.bytes.size()));
    SDL_Surface* surface = nullptr;
    if (step > 0) {
        int longPx = stepPixels(step);
        float aspect = e.info.size.x / e.info.size.y;
        // The shorter side is kept to at least 1 px, since a very thin sprite would otherwise
        // round to 0.
        int w = aspect >= 1 ? longPx : std::max(1, static_cast<int>(std::lround(longPx * aspect)));
        int h = aspect >= 1 ? std::max(1, static_cast<int>(std::lround(longPx / aspect))) : longPx;
        // The sized SVG loader leaves the stream open, hence the explicit close; IMG_Load_RW
        // closes it itself when passed 1.
        surface = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load_RW(rw, 1);
    }
    if (!surface) {
        // Applies to the whole entry: no other size is tried afterwards, though textures already
        // cached for it are no longer handed out either.
        e.failed = true;
        reportMissing(name, "could not be decoded from " + e.info.file + " (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surface);
    SDL_FreeSurface(surface);
    if (!tex) {
        reportMissing(name, std::string("could not become a texture (") + SDL_GetError() + ")");
        return nullptr;  // not marked failed: the renderer may recover (e.g. after a resize)
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    // The step size seldom equals the drawn size, so the texture is usually scaled, and linear
    // filtering smooths that.
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    ++rasterisations_;
    e.textures[step] = tex;
    return tex;
}

// Pointers returned earlier by texture() are invalid after this. Entries keep their bytes and
// failed flags.
void ArtLibrary::clearTextures() {
    for (auto& [name, e] : entries_) {
        for (auto& [step, t] : e->textures) SDL_DestroyTexture(t);
        e->textures.clear();
    }
}

// A sprite drawn at several sizes counts once for each cached step.
int ArtLibrary::textureCount() const {
    int n = 0;
    for (auto& [name, e] : entries_) n += static_cast<int>(e->textures.size());
    return n;
}

}  // namespace ff
