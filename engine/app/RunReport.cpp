/*
 * Turns a run's state into text: two JSON dumps for people or tools to read, and a hash line for
 * comparing runs. The scene dump and the hash pass over the world's objects with the same filter,
 * and the hash then takes in the same store entries the save dump prints. A single accumulator
 * carries the hash from field to field, so changing what is fed to it, or in what order, changes
 * the result for an identical run.
 */
#include "engine/app/RunReport.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <string_view>

#include "platform/physics2d.h"
#include "platform/prefs.h"
#include "platform/scene.h"
#include "platform/ui.h"

namespace ff {

std::string savedStateJson(Prefs& store) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& e : store.entries()) {
        if (e.isFloat)
            j[e.key] = e.f;
        else
            j[e.key] = e.i;
    }
    return j.dump();
}

std::string sceneJson(World& world) {
    nlohmann::json objs = nlohmann::json::array();
    for (auto& o : world.objects()) {
        if (o->isDestroying() || !o->activeInHierarchy()) continue;
        Vec3 p = o->transform().position();
        nlohmann::json entry{{"name", o->name()}, {"tag", o->tag()}, {"x", p.x}, {"y", p.y}};
        // A picture's fill shows bars such as the fighter's health; a label, counts such as the coins.
        if (const Image* img = o->get<Image>()) entry["fill"] = img->fillAmount;
        if (const Text* label = o->get<Text>()) entry["text"] = label->text;
        objs.push_back(std::move(entry));
    }
    // A label is shown as it is; a broken UTF-8 byte must not stop the report.
    return nlohmann::json{{"scene", world.sceneName()}, {"objects", objs}}.dump(
        -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

namespace {

struct Fnv1a {
    uint64_t h = 14695981039346656037ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void text(std::string_view s) {
        // Widened to 64 bits, so the length adds eight bytes even where size_t has four.
        uint64_t n = s.size();
        bytes(&n, sizeof n);  // the length first: "ab"+"c" and "a"+"bc" differ
        bytes(s.data(), s.size());
    }
    // Hashes the bit pattern without rounding: the smallest drift shows, and 0.0 and -0.0 hash
    // differently although they compare equal.
    void number(float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        bytes(&bits, sizeof bits);
    }
    void number(int32_t i) { bytes(&i, sizeof i); }
};

}  // namespace

uint64_t stateHash(World& world, Prefs& store) {
    Fnv1a f;
    f.text(world.sceneName());
    for (auto& o : world.objects()) {
        if (o->isDestroying() || !o->activeInHierarchy()) continue;
        f.text(o->name());
        Vec3 p = o->transform().position();
        f.number(p.x);
        f.number(p.y);
        f.number(p.z);
        if (auto* body = o->get<Rigidbody2D>()) {
            Vec2 v = body->velocity();
            f.number(v.x);
            f.number(v.y);
        }
    }
    for (auto& e : store.entries()) {
        f.text(e.key);
        if (e.isFloat)
            f.number(e.f);
        else
            f.number(e.i);
    }
    return f.h;
}

std::string stateHashLine(World& world, Prefs& store) {
    // The label's 11 characters, 16 zero-padded digits and the terminator take 28 bytes.
    char buf[40];
    std::snprintf(buf, sizeof buf, "state-hash %016llx", static_cast<unsigned long long>(stateHash(world, store)));
    return buf;
}

}  // namespace ff
