/*
 * Answers the bot's questions about terrain in two ways. The constructor copies the boxes of
 * active hazards and lifts once, and the hazard and lift queries compare plain numbers against
 * those copies. Ground and wall queries cast rays into the physics world at the time of the call.
 * A probe kept after lifts have moved would therefore mix old boxes with new ground, so build one
 * per frame.
 */
#include "bot/GroundProbe.h"

#include <cmath>

#include "enemies/GiveDamage.h"
#include "enemies/LifterMovementScript.h"
#include "platform/physics2d.h"

namespace ff {

namespace {

constexpr float kStride = 0.5f;  // the spacing of the landing search

// A template because GroundProbe::Box is private: the constructor can name it and passes it in.
// Object scale and rotation are not applied. Centre x 4, offset 1 and width 2 give left 4, right
// 6.
template <typename Box>
std::optional<Box> boxOf(Object& o) {
    auto* box = o.get<BoxCollider2D>();
    if (!box || !box->enabled()) return std::nullopt;
    const Vec3 c = o.transform().position();
    const float hx = box->size.x * 0.5f, hy = box->size.y * 0.5f;
    return Box{c.x + box->offset.x - hx, c.x + box->offset.x + hx, c.y + box->offset.y - hy, c.y + box->offset.y + hy};
}

}  // namespace

GroundProbe::GroundProbe(World& world) : ground_(layers::mask({"IsGrounded"})) {
    for (GiveDamage* g : world.findObjectsOfType<GiveDamage>()) {
        // The match is on the exact name, so a renamed OutBoundary would count as a hazard.
        if (!g->object().activeInHierarchy() || g->object().name() == "OutBoundary") continue;
        if (auto b = boxOf<Box>(g->object())) hazards_.push_back(*b);
    }
    for (LifterMovementScript* l : world.findObjectsOfType<LifterMovementScript>()) {
        if (!l->object().activeInHierarchy()) continue;
        if (auto b = boxOf<Box>(l->object())) lifts_.push_back(*b);
    }
}

std::optional<float> GroundProbe::groundUnder(float x, float fromY, float depth) const {
    RaycastHit2D hit = physics2d::raycast({x, fromY}, {0, -1}, depth, ground_);
    if (!hit) return std::nullopt;
    return hit.point.y;
}

bool GroundProbe::wallAhead(Vec2 feet, int dir, float reach) const {
    const Vec2 d{static_cast<float>(dir), 0};
    for (float h : {0.25f, 0.9f})
        if (physics2d::raycast({feet.x, feet.y + h}, d, reach, ground_)) return true;
    return false;
}

std::optional<float> GroundProbe::landingAhead(Vec2 feet, int dir, float from, float reach, float up,
                                               float down) const {
    // Ground narrower than kStride can fall between two samples.
    for (float d = from; d <= reach; d += kStride) {
        auto top = groundUnder(feet.x + static_cast<float>(dir) * d, feet.y + up, up + down);
        // A hit at the ray's start is no landing: with feet at 0 and up 4, tops above 3.99 are
        // refused.
        if (top && *top <= feet.y + up - 0.01f) return d;
    }
    return std::nullopt;
}

bool GroundProbe::hazardAhead(Vec2 feet, int dir, float reach) const {
    // The span reaches 0.4 behind the feet: at x 10, going right with reach 1.6, it is 9.6 to
    // 11.6.
    const float a = dir > 0 ? feet.x - 0.4f : feet.x - reach, b = dir > 0 ? feet.x + reach : feet.x + 0.4f;
    for (const Box& h : hazards_)
        if (h.right > a && h.left < b && h.top > feet.y - 0.6f && h.bottom < feet.y + 1.5f) return true;
    return false;
}

bool GroundProbe::onLift(Vec2 feet) const {
    for (const Box& l : lifts_)
        if (feet.x > l.left - 0.3f && feet.x < l.right + 0.3f && std::fabs(feet.y - l.top) < 0.3f) return true;
    return false;
}

bool GroundProbe::liftInReach(Vec2 feet, int dir, float reach, float rise) const {
    for (const Box& l : lifts_) {
        // near is negative once the feet are past the lift's near edge; far must leave over 0.6 of
        // lift ahead.
        const float near = dir > 0 ? l.left - feet.x : feet.x - l.right;
        const float far = dir > 0 ? l.right - feet.x : feet.x - l.left;
        if (far > 0.6f && near < reach && std::fabs(l.top - feet.y) < rise) return true;
    }
    return false;
}

bool GroundProbe::liftAhead(Vec2 feet, int dir, float range) const {
    for (const Box& l : lifts_) {
        const float far = dir > 0 ? l.right - feet.x : feet.x - l.left;
        const float near = dir > 0 ? l.left - feet.x : feet.x - l.right;
        // Height is ignored here, unlike in liftInReach.
        if (far > 0 && near < range) return true;
    }
    return false;
}

}  // namespace ff
