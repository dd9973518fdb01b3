// physics2d:: queries and gravity, on the current World's physics. Queries see bodies where the last
// step left them (a transform moved by code since then is picked up by the next step).
#include <cmath>

#include "engine/physics/PhysicsImpl.h"
#include "engine/physics/PhysicsSystem.h"

namespace ff::physics2d {

namespace {
// The farthest a ray looks (units): Box2D's tree walk wants finite end points.
constexpr float kMaxRayDistance = 1e5f;

// The collider behind a fixture when the fixture passes the query's filter. With layersKnown the
// collider's record is read for the layer instead of its object, which sits elsewhere in memory.
Collider2D* accept(b2Fixture* f, uint32_t layerMask, bool includeTriggers, bool layersKnown) {
    auto* impl = reinterpret_cast<Collider2D::Impl*>(f->GetUserData().pointer);
    if (!impl || !impl->owner) return nullptr;
    if (f->IsSensor() && !includeTriggers) return nullptr;
    int layer = layersKnown ? impl->layer : impl->object->layer();
    if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) return nullptr;
    return impl->owner;
}

// Collects the colliders whose shapes really touch a circle: the tree reports every fat box that
// overlaps the circle's bounds, the exact test keeps the real touches. In the tree's order.
class CircleOverlap : public b2QueryCallback {
public:
    CircleOverlap(const PhysicsSystem& sys, Vec2 centre, float radius, uint32_t mask, bool triggers,
                  std::vector<Collider2D*>* out)
        : mask_(mask), triggers_(triggers), layersKnown_(sys.collidersKnowLayers()), out_(out) {
        circle_.m_p = toB2(centre);
        circle_.m_radius = radius;
        identity_.SetIdentity();
    }
    b2AABB bounds() const {
        b2Vec2 r{circle_.m_radius, circle_.m_radius};
        return {circle_.m_p - r, circle_.m_p + r};
    }
    Collider2D* first = nullptr;  // the first touch in the tree's order
    // Without a list, the walk stops at the first touch.
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = accept(f, mask_, triggers_, layersKnown_);
        if (!c || !b2TestOverlap(&circle_, 0, f->GetShape(), 0, identity_, f->GetBody()->GetTransform())) return true;
        if (!first) first = c;
        if (!out_) return false;
        out_->push_back(c);
        return true;
    }

private:
    b2CircleShape circle_;
    b2Transform identity_;
    uint32_t mask_;
    bool triggers_;
    bool layersKnown_;
    std::vector<Collider2D*>* out_;
};

class ClosestRay : public b2RayCastCallback {
public:
    uint32_t mask = 0;
    bool triggers = false;
    bool layersKnown = false;
    RaycastHit2D hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = accept(f, mask, triggers, layersKnown);
        if (!c) return -1;  // not this one: go on as if it were not there
        hit.collider = c;
        hit.point = fromB2(point);
        hit.normal = fromB2(normal);
        hit.fraction = fraction;
        return fraction;  // only closer hits from now on
    }
};
}  // namespace

Vec2 gravity() {
    PhysicsSystem* s = PhysicsSystem::current();
    return s ? s->gravity() : PhysicsSystem::defaultGravity();
}

void setGravity(Vec2 g) {
    PhysicsSystem::setDefaultGravity(g);
    if (PhysicsSystem* s = PhysicsSystem::current()) s->setGravity(g);
}

size_t overlapCircleAll(Vec2 centre, float radius, std::vector<Collider2D*>& out, uint32_t layerMask,
                        bool includeTriggers) {
    out.clear();
    PhysicsSystem* s = PhysicsSystem::current();
    if (!s || !(radius >= 0)) return 0;
    CircleOverlap q(*s, centre, radius, layerMask, includeTriggers, &out);
    s->b2().QueryAABB(&q, q.bounds());
    return out.size();
}

std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, uint32_t layerMask, bool includeTriggers) {
    std::vector<Collider2D*> out;
    overlapCircleAll(centre, radius, out, layerMask, includeTriggers);
    return out;
}

Collider2D* overlapCircle(Vec2 centre, float radius, uint32_t layerMask, bool includeTriggers) {
    PhysicsSystem* s = PhysicsSystem::current();
    if (!s || !(radius >= 0)) return nullptr;
    CircleOverlap q(*s, centre, radius, layerMask, includeTriggers, nullptr);
    s->b2().QueryAABB(&q, q.bounds());
    return q.first;
}

RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask, bool includeTriggers) {
    PhysicsSystem* s = PhysicsSystem::current();
    float len = direction.length();
    distance = std::fmin(distance, kMaxRayDistance);
    if (!s || !(len > 0) || !(distance > 0)) return {};
    Vec2 dir = direction * (1.0f / len);
    ClosestRay cb;
    cb.mask = layerMask;
    cb.triggers = includeTriggers;
    cb.layersKnown = s->collidersKnowLayers();
    s->b2().RayCast(&cb, toB2(origin), toB2(origin + dir * distance));
    cb.hit.distance = cb.hit.fraction * distance;
    return cb.hit;
}

}  // namespace ff::physics2d
