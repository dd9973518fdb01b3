// physics2d:: queries and gravity, on the current World's physics. Queries see bodies where the last
// step left them (a transform moved by code since then is picked up by the next step).
#include <cmath>

#include "engine/PhysicsImpl.h"
#include "engine/PhysicsSystem.h"

namespace ff::physics2d {

namespace {
// The farthest a ray looks (units): Box2D's tree walk wants finite end points.
constexpr float kMaxRayDistance = 1e5f;

// The collider behind a fixture when the fixture passes the query's filter.
Collider2D* accept(b2Fixture* f, uint32_t layerMask, bool includeTriggers) {
    auto* impl = reinterpret_cast<Collider2D::Impl*>(f->GetUserData().pointer);
    if (!impl || !impl->owner) return nullptr;
    if (f->IsSensor() && !includeTriggers) return nullptr;
    int layer = impl->owner->object().layer();
    if (layer < 0 || layer >= 32 || !((layerMask >> layer) & 1u)) return nullptr;
    return impl->owner;
}

class AabbCollector : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

class ClosestRay : public b2RayCastCallback {
public:
    uint32_t mask = 0;
    bool triggers = false;
    RaycastHit2D hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        Collider2D* c = accept(f, mask, triggers);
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

std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, uint32_t layerMask, bool includeTriggers) {
    std::vector<Collider2D*> out;
    PhysicsSystem* s = PhysicsSystem::current();
    if (!s || !(radius >= 0)) return out;
    AabbCollector q;
    b2AABB box;
    box.lowerBound = {centre.x - radius, centre.y - radius};
    box.upperBound = {centre.x + radius, centre.y + radius};
    s->b2().QueryAABB(&q, box);
    // The tree reports every fat box that overlaps; keep the shapes that really touch the circle.
    b2CircleShape circle;
    circle.m_p = toB2(centre);
    circle.m_radius = radius;
    b2Transform identity;
    identity.SetIdentity();
    for (b2Fixture* f : q.found) {
        Collider2D* c = accept(f, layerMask, includeTriggers);
        if (c && b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
            out.push_back(c);
    }
    return out;
}

Collider2D* overlapCircle(Vec2 centre, float radius, uint32_t layerMask, bool includeTriggers) {
    std::vector<Collider2D*> all = overlapCircleAll(centre, radius, layerMask, includeTriggers);
    return all.empty() ? nullptr : all.front();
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
    s->b2().RayCast(&cb, toB2(origin), toB2(origin + dir * distance));
    cb.hit.distance = cb.hit.fraction * distance;
    return cb.hit;
}

}  // namespace ff::physics2d
