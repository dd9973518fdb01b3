/*
 * Reads a manifest of sprites, frame sequences and rigs, then serves sprite textures cached by
 * pixel size and tint. Loading checks the entries one by one and keeps the good ones, and the
 * lookups rely on what it checked. A texture request finds its entry, then a cached picture; on a
 * miss it is queued while collecting, answered with the nearest size once the frame's budget is
 * spent, or rasterised. beginFrame has to run once a frame, because it advances the counter that
 * dates each use, refills the budget and frees idle pictures.
 */
#include "engine/art/ArtLibrary.h"
#include "engine/art/ArtLibraryParts.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/art/SdlSoftBlit.h"
#include "engine/files/DataFiles.h"
#include "engine/files/TextLimits.h"
#include "platform/animation.h"
#include "platform/log.h"

namespace ff {

using nlohmann::json;

namespace {

// New sizes rasterised per frame before falling back to the nearest size made: a zoom or a scene load
// spreads its work over a few frames instead of stalling one.
constexpr int kRastersPerFrame = 8;
// Frames a picture may go undrawn before it is freed (5 s at 60 frames per second).
constexpr unsigned kIdleFrames = 300;
constexpr int kMaxSide = 4096;
// Ours is some 60 KB.
constexpr size_t kMaxManifestBytes = 4u << 20;

// A drawn size in whole pixels, 1 to kMaxSide. Clamped as a float: a size of a billion pixels (or NaN)
// must not wrap around as an int.
int pictureSide(float px) { return px >= 1 ? static_cast<int>(std::lround(std::min(px, float(kMaxSide)))) : 1; }

// Packs to 0xRRGGBB: (1, 0.5, 0) becomes 255, 128, 0, so 0xFF8000. Alpha is left out, so tints
// that differ only in alpha share one picture, and the top byte stays clear.
uint32_t packTint(Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    return (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

// False means the field is there but malformed, and out is then untouched. An absent field
// succeeds, so a caller with a range to enforce must still test the value.
bool readVec2(const json& j, const char* key, Vec2& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;  // optional: keep the default
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) return false;
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
    return true;
}

// A yes/no field: its value when it is one, else the default (json::value would throw on a number).
bool flag(const json& j, const char* key, bool absent) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : absent;
}

// Accepts exactly "#RRGGBB" in either case. "#FF8000" builds v = 0xFF8000, which splits into 255,
// 128 and 0 and gives about (1, 0.502, 0) with alpha 1. out is written only on success.
bool parseHexColor(const std::string& s, Color& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (size_t i = 1; i < 7; ++i) {
        char c = s[i];
        int d = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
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
        {"upper_arm", "arm"}, {"forearm", "fore"}, {"thigh", "thigh"}, {"shin", "shin"},
        {"claw", "arm"},      {"legs", "thigh"},   {"foot", "thigh"},  {"head", "head"},
        {"fuse", "head"},     {"torso", "torso"},  {"body", "torso"},  {"weapon", "weapon"}};
    // A part without a suffix counts as the near side, R. "upper_arm_back" becomes base
    // "upper_arm" with side L, then track "arm", then "armL". The position tests make sure the
    // suffix ends the name.
    std::string base = part, side = "R";
    if (auto p = part.rfind("_front"); p != std::string::npos && p + 6 == part.size()) base = part.substr(0, p);
    if (auto p = part.rfind("_back"); p != std::string::npos && p + 5 == part.size()) {
        base = part.substr(0, p);
        side = "L";
    }
    for (auto& [b, track] : kBases) {
        if (base != b) continue;
        std::string name = track;
        // These three tracks have no side, so "head_back" still maps to "head".
        if (name != "head" && name != "torso" && name != "weapon") name += side;
        for (int i = 0; i < kBodyPartCount; ++i)
            if (const char* n = bodyPartName(static_cast<BodyPart>(i)); n && name == n) return i;
    }
    return -1;
}

// An unknown name gives -1, and load keeps that value without turning to defaultBone. bodyPartName
// may return null, hence the test of n before comparing.
int boneByName(const std::string& track) {
    for (int i = 0; i < kBodyPartCount; ++i)
        if (const char* n = bodyPartName(static_cast<BodyPart>(i)); n && track == n) return i;
    return -1;
}

// Turns counterclockwise for positive degrees with y up: (1, 0) by 90 gives (0, 1).
Vec2 rotate(Vec2 v, float deg) {
    float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

// Builds the solve and draw orders and measures the neutral height. False on a parent cycle.
bool finishRig(RigLayout& rig) {
    // Depth-first walk in which a part is appended after its parent, so going through solveOrder
    // in sequence finds each parent solved before its children. Meeting a part that is still being
    // visited means a cycle: with A under B and B under A, visiting A leads to B and back to A in
    // state 1. On failure the rig is left half built and the caller must drop it.
    size_t n = rig.parts.size();
    std::vector<int> state(n, 0);  // 0 new, 1 visiting, 2 done
    std::function<bool(int)> visit = [&](int i) {
        if (state[i] == 2) return true;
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
    // Lower z comes first. The sort is stable, so parts with equal z keep the order they have in
    // the manifest.
    std::stable_sort(rig.drawOrder.begin(), rig.drawOrder.end(),
                     [&](int a, int b) { return rig.parts[a].z < rig.parts[b].z; });
    auto top = rig.sockets.find("head_top");
    if (top != rig.sockets.end() && top->second.part >= 0) {
        // Walk up from the socket through the neutral angles.
        Vec2 p = top->second.offset;
        // Each step turns p by the part's own angle and adds its offset, which moves p into the
        // parent's space. With no angles, a socket at y 0.2 on a head at 0.5 on a torso at 1.0
        // goes 0.2, 0.7, 1.7. The loop ends because cycles were ruled out above.
        for (int i = top->second.part; i >= 0; i = rig.parts[i].parent) {
            p = rotate(p, rig.parts[i].angle) + rig.parts[i].offset;
        }
        // A result of 0.1 or less, or a rig without this socket, keeps the height the layout
        // already has.
        if (p.y > 0.1f) rig.naturalHeight = p.y;
    }
    return true;
}

}  // namespace

// With duplicate names the first part wins, so parents, sockets and skin parts all refer to that
// one.
int RigLayout::partIndex(std::string_view name) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == name) return static_cast<int>(i);
    return -1;
}

ArtLibrary::ArtLibrary() = default;
// The textures belong to the SDL renderer, which frees them when it is destroyed, so this object
// must be destroyed or cleared before the renderer.
ArtLibrary::~ArtLibrary() { clearTextures(); }

// Returns false only when the manifest as a whole can't be used. A bad entry is logged and
// skipped, and loading still succeeds. error may be null.
bool ArtLibrary::load(const std::string& artDir, std::string* error) {
    dir_ = files::inData(artDir);
    const std::string file = dir_ + "/manifest.json";
    std::string text, why;
    if (!files::readUnder(dir_, "manifest.json", text, &why, kMaxManifestBytes)) {
        if (error) *error = "cannot read " + file + " (" + why + ")";
        return false;
    }
    // Checked on the raw text, before the parser builds anything from it.
    if (!files::jsonNestingWithin(text)) {
        if (error) *error = files::tooDeep(file);
        return false;
    }
    // With exceptions turned off, a syntax error yields a discarded value instead of a throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        if (error) *error = file + " is not a JSON object";
        return false;
    }
    // A section that is absent or of the wrong type is passed over without a message, here and for
    // the two below.
    if (auto it = doc.find("sprites"); it != doc.end() && it->is_array()) {
        for (size_t i = 0; i < it->size(); ++i) {
            const json& s = (*it)[i];
            std::string where = "sprites[" + std::to_string(i) + "]";
            // The tests run in this order because s is const: reading a key that isn't there
            // through operator[] is undefined on a const object.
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
            if (!readVec2(s, "size", e->info.size) || e->info.size.x <= 0 || e->info.size.y <= 0) {
                complain(file, where, "\"size\" must be two positive numbers");
                continue;
            }
            if (!readVec2(s, "pivot", e->info.pivot)) {
                complain(file, where, "\"pivot\" must be two numbers");
                continue;
            }
            if (auto g = s.find("grip_angle"); g != s.end()) {
                if (!g->is_number()) {
                    complain(file, where, "\"grip_angle\" must be a number");
                    continue;
                }
                e->info.gripAngle = g->get<float>();
            }
            // An absent, non-string or unknown space counts as world.
            std::string space = s.contains("space") && s["space"].is_string() ? s["space"].get<std::string>() : "world";
            e->info.space = space == "ui"   ? ArtSprite::Space::Ui
                            : space == "bg" ? ArtSprite::Space::Backdrop
                                            : ArtSprite::Space::World;
            if (s.contains("tile") && s["tile"].is_string()) {
                // The letters are looked for separately, so "x", "y" and "xy" work.
                std::string t = s["tile"].get<std::string>();
                e->info.tileX = t.find('x') != std::string::npos;
                e->info.tileY = t.find('y') != std::string::npos;
            }
            if (auto sl = s.find("slice"); sl != s.end()) {
                bool ok = sl->is_array() && sl->size() == 4;
                // ok in the loop condition keeps elements from being read unless this is an array
                // of four.
                for (size_t k = 0; ok && k < 4; ++k) ok = (*sl)[k].is_number() && (*sl)[k].get<float>() >= 0;
                if (!ok) {
                    complain(file, where, "\"slice\" must be four numbers of at least 0");
                    continue;
                }
                for (size_t k = 0; k < 4; ++k) e->info.slice[k] = (*sl)[k].get<float>();
            }
            // Stored only after the checks have passed. A skipped sprite is therefore unknown by
            // name, and asking for its picture makes entry() try "name.svg" at the default size.
            entries_[name] = std::move(e);
        }
    }
    if (auto it = doc.find("sequences"); it != doc.end() && it->is_object()) {
        for (auto& [name, q] : it->items()) {
            ArtSequence seq;
            // frameAt depends on this: it divides by the frame count and indexes the list, so an
            // empty one must not get through.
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
            seq.loop = flag(q, "loop", true);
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
            // Parent names are kept aside and resolved after the last part is read, so a child may
            // be listed ahead of its parent.
            std::vector<std::string> parents;
            bool ok = true;
            for (const json& p : r["parts"]) {
                RigPart part;
                if (!p.is_object() || !p.contains("part") || !p["part"].is_string() || !p.contains("sprite") ||
                    !p["sprite"].is_string()) {
                    complain(file, where, "each part needs string \"part\" and \"sprite\"");
                    ok = false;
                    break;
                }
                part.name = p["part"].get<std::string>();
                part.sprite = p["sprite"].get<std::string>();
                parents.push_back(p.contains("parent") && p["parent"].is_string() ? p["parent"].get<std::string>()
                                                                                  : "");
                // The types are tested first because value() further down throws when a field is
                // present with another type.
                bool numbers = readVec2(p, "offset", part.offset) && (!p.contains("angle") || p["angle"].is_number()) &&
                               (!p.contains("z") || p["z"].is_number());
                if (p.contains("tint") &&
                    (!p["tint"].is_string() || !parseHexColor(p["tint"].get<std::string>(), part.tint)))
                    numbers = false;
                if (!numbers) {
                    complain(file, where + " part \"" + part.name + "\"",
                             "\"offset\", \"angle\", \"z\" or \"tint\" is malformed");
                    ok = false;
                    break;
                }
                part.angle = p.value("angle", 0.0f);
                // Rounds halves away from zero: 1.5 becomes 2 and -1.5 becomes -2.
                part.z = static_cast<int>(std::lround(p.value("z", 0.0)));
                // A part may name its track ("bone": "foreR"); otherwise its name decides.
                part.bone = p.contains("bone") && p["bone"].is_string() ? boneByName(p["bone"].get<std::string>())
                                                                        : defaultBone(part.name);
                rig.parts.push_back(std::move(part));
            }
            for (size_t i = 0; ok && i < rig.parts.size(); ++i) {
                if (parents[i].empty()) continue;
                // A part that names itself as parent resolves here and is caught later by
                // finishRig as a cycle.
                rig.parts[i].parent = rig.partIndex(parents[i]);
                if (rig.parts[i].parent < 0) {
                    complain(file, where + " part \"" + rig.parts[i].name + "\"",
                             "parent \"" + parents[i] + "\" is not a part");
                    ok = false;
                }
            }
            // One bad part or parent drops the whole rig, since the indices of the others could no
            // longer be relied on.
            if (!ok) continue;
            if (auto sp = r.find("skin_parts"); sp != r.end() && sp->is_array()) {
                // When the list is present it replaces the parts' default flags: parts not named
                // in it lose theirs. Names that match no part are ignored.
                for (RigPart& part : rig.parts) part.skin = false;
                for (const json& n : *sp)
                    if (n.is_string())
                        if (int i = rig.partIndex(n.get<std::string>()); i >= 0) rig.parts[i].skin = true;
            }
            if (auto so = r.find("sockets"); so != r.end() && so->is_object()) {
                for (auto& [sname, s] : so->items()) {
                    RigSocket sock;
                    // A malformed socket, or one on an unknown part, is left out without a message
                    // and the rig is kept.
                    if (!s.is_object() || !s.contains("part") || !s["part"].is_string() ||
                        !readVec2(s, "offset", sock.offset))
                        continue;
                    sock.part = rig.partIndex(s["part"].get<std::string>());
                    sock.behind = flag(s, "behind", false);
                    if (sock.part >= 0) rig.sockets[sname] = sock;
                }
            }
            if (auto po = r.find("poses"); po != r.end() && po->is_object()) {
                for (auto& [pname, angles] : po->items()) {
                    if (!angles.is_object()) continue;
                    // The pose exists from here on, even if none of its angles turns out to be a
                    // number. Angles are stored by the name given, without checking that such a
                    // part exists.
                    auto& pose = rig.poses[pname];
                    for (auto& [part, a] : angles.items())
                        if (a.is_number()) pose[part] = a.get<float>();
                }
            }
            // Has to come after the parents and sockets are filled in: the orders need the parent
            // indices, and the height needs the "head_top" socket.
            if (!finishRig(rig)) {
                complain(file, where, "the parts' parents form a cycle");
                continue;
            }
            rigs_[rigName] = std::move(rig);
        }
    }
    return true;
}

// Gives null for entries that entry() made up from a bare name, so callers get only sizes and
// pivots that came from the manifest. The entry is held by pointer, so the result stays valid
// while other entries are added.
const ArtSprite* ArtLibrary::sprite(std::string_view name) const {
    auto it = entries_.find(name);
    return it == entries_.end() || !it->second->fromManifest ? nullptr : &it->second->info;
}

// A name that is no sequence comes back unchanged, so callers can pass sprites and sequences
// alike. With 4 frames at 10 per second, 0.65 s gives step 6: a loop shows index 2, a one-shot
// holds index 3. Negative times count as 0. The view points into the stored sequence or the
// caller's own text and must not outlive it.
std::string_view ArtLibrary::frameAt(std::string_view name, double seconds) const {
    auto it = sequences_.find(name);
    if (it == sequences_.end()) return name;
    const ArtSequence& q = it->second;
    auto n = static_cast<long long>(q.frames.size());
    auto f = static_cast<long long>(std::floor(std::max(0.0, seconds) * q.fps));
    return q.frames[static_cast<size_t>(q.loop ? f % n : std::min(f, n - 1))];
}

// Falls back from the skin to skin 0 and then to the bare name: skin 2 of "crab" tries "crab/2",
// "crab/0", "crab".
const RigLayout* ArtLibrary::rig(std::string_view rig, int skin) const {
    std::string key = std::string(rig) + "/" + std::to_string(skin);
    auto it = rigs_.find(key);
    if (it == rigs_.end()) it = rigs_.find(std::string(rig) + "/0");
    if (it == rigs_.end()) it = rigs_.find(std::string(rig));
    return it == rigs_.end() ? nullptr : &it->second;
}

void ArtLibrary::reportMissing(std::string_view name, const std::string& why) {
    // insert reports true only for a new name, so a sprite missing frame after frame is logged
    // once.
    if (reported_.insert(std::string(name)).second)
        log::message("Sprite \"" + std::string(name) + "\" " + why + "; drawn as a placeholder");
}

// Null for an empty name or an entry marked failed. A made-up entry is stored, so later requests
// for that name find it instead of making another.
ArtLibrary::Entry* ArtLibrary::entry(std::string_view name) {
    if (name.empty()) return nullptr;
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        // Not in the manifest: an SVG of that name in the art folder still works (sized 1 x 1 unit).
        std::string key(name);
        auto e = std::make_unique<Entry>();
        e->fromManifest = false;
        e->info.file = key + ".svg";
        it = entries_.emplace(key, std::move(e)).first;
    }
    return it->second->failed ? nullptr : it->second.get();
}

void ArtLibrary::beginFrame() {
    ++frame_;
    budget_ = kRastersPerFrame;
    // Sweeping once in 60 frames means a picture goes after 301 to 360 idle frames. One last used
    // at frame 10 survives the sweep at 300 (290 idle) and is freed at 360 (350 idle).
    if (frame_ % 60 != 0) return;
    for (auto& [name, e] : entries_)
        for (auto it = e->pictures.begin(); it != e->pictures.end();) {
            if (frame_ - it->second.lastUsed > kIdleFrames) {
                SDL_DestroyTexture(it->second.pic.tex);
                // erase returns the next element, which is why the loop header doesn't advance the
                // iterator.
                it = e->pictures.erase(it);
            } else {
                ++it;
            }
        }
}

ArtLibrary::Picture ArtLibrary::picture(SDL_Renderer* r, std::string_view name, float pxW, float pxH, Color tint,
                                        bool turnable, bool flat) {
    Entry* e = entry(name);
    if (!e) return {};
    int w = pictureSide(pxW), h = pictureSide(pxH);
    // The flat flag is part of the key, so flat and ordinary pictures of one colour are cached
    // apart.
    uint32_t t = packTint(tint) | (flat ? kFlatTint : 0);
    auto key = std::make_tuple(w, h, t);
    if (auto it = e->pictures.find(key); it != e->pictures.end()) {
        it->second.lastUsed = frame_;
        // Made for a plain copy and now to be turned: made again with its pixels (rare: the same
        // sprite at the same size both in the interface and in the world).
        if (!(turnable && keepSoft_ && !it->second.soft)) return it->second.pic;
        // While collecting, the remake is queued and the existing picture still serves.
        if (collecting_) {
            want(*e, name, w, h, t, true);
            return it->second.pic;
        }
        // Any copy of this texture pointer taken earlier is dead from here on, so callers should
        // ask again rather than keep one. This path doesn't look at the budget.
        SDL_DestroyTexture(it->second.pic.tex);
        e->pictures.erase(it);
        return rasterise(r, *e, name, w, h, t, true);
    }
    if (collecting_) {
        want(*e, name, w, h, t, turnable);
        // The empty picture means "not yet": callers must cope with having nothing to draw.
        return {};
    }
    if (budget_ <= 0) {
        // Over budget: the nearest size of the same tint, scaled this frame; the exact one comes later.
        Slot* best = nullptr;
        // Larger than any real difference, since two sides of 1 to 4096 differ by at most 8190 in
        // total.
        int bestDiff = 1 << 30;
        for (auto& [k, slot] : e->pictures) {
            // A negative width marks a composite made by tiled(), whose third field holds a tile
            // size and not a tint.
            if (std::get<2>(k) != t || std::get<0>(k) < 0) continue;
            // For a wanted 100 x 50, a 90 x 45 picture scores 15 and a 120 x 60 one 30, so the
            // smaller is used.
            int diff = std::abs(std::get<0>(k) - w) + std::abs(std::get<1>(k) - h);
            if (diff < bestDiff) bestDiff = diff, best = &slot;
        }
        if (best) {
            best->lastUsed = frame_;
            return best->pic;
        }
    }
    // Also reached with the budget spent when there is no picture in this tint, so a sprite seen
    // for the first time isn't held back.
    return rasterise(r, *e, name, w, h, t, turnable);
}

ArtLibrary::Picture ArtLibrary::tiled(SDL_Renderer* r, std::string_view name, float pxW, float pxH, float tileW,
                                      float tileH) {
    Entry* e = entry(name);
    if (!e) return {};
    int w = pictureSide(pxW), h = pictureSide(pxH);
    // A floor of one pixel keeps the divisions below away from zero.
    tileW = std::max(tileW, 1.0f);
    tileH = std::max(tileH, 1.0f);
    // The tile size is part of the key: the same area tiled at another zoom is another picture.
    auto key = std::make_tuple(
        -w, h, (static_cast<uint32_t>(std::lround(tileW * 4)) << 16) ^ static_cast<uint32_t>(std::lround(tileH * 4)));
    // The negated width can't collide with a key from picture(), where widths are at least 1. Tile
    // sizes are keyed in quarter pixels, so 32.3 is stored as 129 and zooms that differ by less
    // may share a composite.
    if (auto it = e->pictures.find(key); it != e->pictures.end()) {
        it->second.lastUsed = frame_;
        return it->second.pic;
    }
    // A pixel larger than the tile step and copied one to one at rounded steps: neighbours overlap by up
    // to a pixel rather than leaving a gap, and no copy is scaled (a scaled copy blurs its edge rows).
    Picture tile = picture(r, name, std::ceil(tileW) + 1, std::ceil(tileH) + 1);
    // Nothing is cached when the tile isn't available, so the composite is tried again on a later
    // call.
    if (!tile) return {};
    // The small slack absorbs float error: a ratio of 4.0000005 gives 4 tiles instead of 5.
    int nx = static_cast<int>(std::ceil(w / tileW - 1e-3f)), ny = static_cast<int>(std::ceil(h / tileH - 1e-3f));
    if (static_cast<long>(nx) * ny > 4096) return tile;  // a typo in a size, not ten thousand tiles
    Picture pic;
    pic.tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // If the target can't be made, the caller gets the single tile and must be ready to stretch or
    // repeat it.
    if (!pic.tex) return tile;
    pic.w = w;
    pic.h = h;
    // Remembered so that drawing returns to the caller's target; otherwise whatever is drawn next
    // would land in this texture.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, pic.tex);
    SDL_SetTextureBlendMode(pic.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(tile.tex, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    // The tile is a shared cached texture that may still carry colour or alpha settings from
    // another draw, and these would be baked into the composite.
    SDL_SetTextureColorMod(tile.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tile.tex, 255);
    for (int j = 0; j < ny; ++j) {
        // With h 100 and tileH 32 the tile is 33 high: row 0 covers 67 to 100 and row 1 covers 35
        // to 68, sharing one pixel row. The top row may start above 0 and is clipped by the
        // target.
        int y1 = h - static_cast<int>(std::lround(j * tileH));  // rows from the bottom edge up
        for (int i = 0; i < nx; ++i) {
            SDL_Rect dst{static_cast<int>(std::lround(i * tileW)), y1 - tile.h, tile.w, tile.h};
            SDL_RenderCopy(r, tile.tex, nullptr, &dst);
        }
    }
    // The copies overlap and cover the whole area, so an opaque tile makes an opaque composite (a sky),
    // later copied without blending.
    pic.opaque = tile.opaque;
    // Only the render target is put back as it was. The blend mode ends as BLEND and the draw
    // colour stays 0, so a caller sets its own colour before drawing shapes.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(r, previous);
    // Stored under the entry next to its plain pictures, so the same sweep and clearTextures free
    // it. It has no soft copy.
    e->pictures[key] = {pic, frame_, nullptr};
    return pic;
}

// The entries stay, so pictures are simply made again on the next request.
void ArtLibrary::clearTextures() {
    for (auto& [name, e] : entries_) {
        for (auto& [key, slot] : e->pictures) SDL_DestroyTexture(slot.pic.tex);
        e->pictures.clear();
    }
}

// Counts cached slots, composites from tiled() included.
int ArtLibrary::textureCount() const {
    int n = 0;
    for (auto& [name, e] : entries_) n += static_cast<int>(e->pictures.size());
    return n;
}

}  // namespace ff
