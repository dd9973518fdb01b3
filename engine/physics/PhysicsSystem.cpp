#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

namespace ff {

namespace {
// Box2D's recommended iteration counts; more buys nothing visible for boxes and circles.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// A side-view platformer wants a snappier fall than Earth's 9.81 units/s²: about three times it.
Vec2 gDefaultGravity{0, -30};

// The checks before a step read, for each body, its record, its Rigidbody2D, its object, and for each
// collider its record, its object and its Collider2D: allocations all over the heap. The walk asks for
// them a few bodies ahead, one level of pointers per lap, so that their loads overlap instead of
// queueing up one after the other.
void prefetchAhead(const std::vector<Rigidbody2D::Impl*>& bodies, size_t i) {
    const size_t n = bodies.size();
    auto ask = [](const void* p) {
        if (p) __builtin_prefetch(p);
    };
    auto askTwo = [](const void* p) {
        if (!p) return;
        __builtin_prefetch(p);
        __builtin_prefetch(static_cast<const char*>(p) + 64);
    };
    if (i + 6 < n) askTwo(bodies[i + 6]);
    if (i + 4 < n) {
        const Rigidbody2D::Impl& b = *bodies[i + 4];
        ask(b.colliders.data());
        ask(b.object);
        askTwo(b.owner);
    }
    if (i + 2 < n)
        for (const Collider2D::Impl* c : bodies[i + 2]->colliders) askTwo(c);
    if (i + 1 < n)
        for (const Collider2D::Impl* c : bodies[i + 1]->colliders) {
            ask(c->object);
            askTwo(c->owner);
        }
}

int depthOf(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
    return d;
}
}  // namespace

Vec2 PhysicsSystem::defaultGravity() { return gDefaultGravity; }
void PhysicsSystem::setDefaultGravity(Vec2 g) { gDefaultGravity = g; }

PhysicsSystem::PhysicsSystem() : world_(toB2(gDefaultGravity)) {
    world_.SetContactListener(&contacts_);
    world_.SetContactFilter(&filter_);
    layersGeneration_ = layers::generation();
}

PhysicsSystem::~PhysicsSystem() {
    // Components normally go first (the World clears its objects before its systems); whatever is still
    // here loses its pointers, since ~b2World frees every body and fixture at once.
    world_.SetContactListener(nullptr);
    for (Rigidbody2D::Impl* b : bodies_) {
        for (Collider2D::Impl* c : b->colliders) c->fixture = nullptr;
        b->body = nullptr;
        b->sys = nullptr;
        b->slot = SIZE_MAX;
    }
}

PhysicsSystem* PhysicsSystem::current() {
    World* w = World::currentOrNull();
    if (!w) return nullptr;
    WorldImpl& d = WorldImpl::of(*w);
    if (!d.physicsKnown_) {
        d.physics_ = w->system<PhysicsSystem>();
        d.physicsKnown_ = true;
    }
    return static_cast<PhysicsSystem*>(d.physics_);
}

void PhysicsSystem::addBody(Rigidbody2D::Impl& b) {
    b.slot = bodies_.size();
    bodies_.push_back(&b);
}

void PhysicsSystem::removeBody(Rigidbody2D::Impl& b) {
    if (b.slot >= bodies_.size() || bodies_[b.slot] != &b) return;
    bodies_[b.slot] = bodies_.back();
    bodies_[b.slot]->slot = b.slot;
    bodies_.pop_back();
    b.slot = SIZE_MAX;
}

void PhysicsSystem::fixedStep(float dt) {
    lastDt_ = dt;
    contacts_.setDropping(false);
    preStep(dt);
    world_.Step(dt, kVelocityIterations, kPositionIterations);
    postStep();
    std::vector<ContactEvent> batch = contacts_.take();
    dispatchContacts(batch);
}

void PhysicsSystem::preStep(float dt) {
    bool refilter = layers::generation() != layersGeneration_;
    layersGeneration_ = layers::generation();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        prefetchAhead(bodies_, i);
        Rigidbody2D::Impl& b = *bodies_[i];
        if (!b.body || !b.object) continue;
        b.applySettings();
        uint64_t v = b.object->transform().version();
        bool moved = v != b.syncedVersion;
        if (moved) b.pushTransform();
        for (Collider2D::Impl* c : b.colliders)
            if (c->sync(moved, refilter)) rehome_.push_back(c);
        b2Body* body = b.body;
        if (!b.appliedEnabled || b.appliedType == b2_staticBody) {
            b.moveTarget.reset();
            continue;
        }
        if (b.moveTarget) {
            b2Vec2 target = toB2(*b.moveTarget);
            b.moveTarget.reset();
            b2Vec2 d = target - body->GetPosition();
            // Box2D clips a step's travel at b2_maxTranslation; farther moves are teleports.
            if (d.Length() > 0.9f * b2_maxTranslation) {
                body->SetTransform(target, body->GetAngle());
                body->SetAwake(true);
            } else {
                b.velocityBeforeMove = body->GetLinearVelocity();
                b.moveActive = true;
                body->SetLinearVelocity((1.0f / dt) * d);
            }
        }
        b.stepFreezeX = b.freezeX();
        b.stepFreezeY = b.freezeY();
        if (b.stepFreezeX || b.stepFreezeY) {
            b.stepStart = body->GetPosition();
            b2Vec2 vel = body->GetLinearVelocity();
            if (b.stepFreezeX) vel.x = 0;
            if (b.stepFreezeY) vel.y = 0;
            body->SetLinearVelocity(vel);
        }
    }
    layerEditsSeen_ = WorldImpl::layerEdits();
    // Re-parented colliders change bodies after the walk over the body list, which this edits.
    for (Collider2D::Impl* c : rehome_) {
        c->detach();
        c->attach();
    }
    rehome_.clear();
}

void PhysicsSystem::postStep() {
    nested_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody2D::Impl& b = *bodies_[i];
        b2Body* body = b.body;
        if (!body || !b.object || !b.appliedEnabled || b.appliedType == b2_staticBody) continue;
        if (b.moveActive) {
            body->SetLinearVelocity(b.velocityBeforeMove);
            b.moveActive = false;
        }
        if (b.stepFreezeX || b.stepFreezeY) {  // as read before the step: no code ran since
            b2Vec2 p = body->GetPosition();
            b2Vec2 vel = body->GetLinearVelocity();
            if (b.stepFreezeX) p.x = b.stepStart.x, vel.x = 0;
            if (b.stepFreezeY) p.y = b.stepStart.y, vel.y = 0;
            if (p != body->GetPosition()) body->SetTransform(p, body->GetAngle());
            body->SetLinearVelocity(vel);
        }
        if (!body->IsAwake()) continue;
        if (b.object->transform().parent())
            nested_.push_back({depthOf(b.object->transform()), &b});
        else
            writeBack(b);
    }
    // Parents before children: a child's world position is set relative to its parent's new pose, so
    // its transform ends up where its body is.
    std::stable_sort(nested_.begin(), nested_.end(), [](auto& x, auto& y) { return x.first < y.first; });
    for (auto& [depth, b] : nested_) writeBack(*b);
}

void PhysicsSystem::writeBack(Rigidbody2D::Impl& b) {
    b2Vec2 p = b.body->GetPosition();
    float a = b.body->GetAngle();
    bool rotate = !b.freezeRotation();
    // Unmoved: leave the transform (and its version) alone, so a parent's move still carries it.
    if (p == b.lastPos && (!rotate || a == b.lastAngle)) return;
    Transform& t = b.object->transform();
    t.setPosition({p.x, p.y, t.position().z});
    if (rotate) {
        // Only the roll: a character's yaw of 180 (facing left) must survive.
        Vec3 e = t.eulerAngles();
        e.z = normalizeAngle(a * kRadToDeg);
        t.setEulerAngles(e);
    }
    b.lastPos = p;
    b.lastAngle = a;
    b.syncedVersion = t.version();
    // Its colliders sit on this object or below it, and this move is the newest transform change, so
    // each of them now reads this version (no need to walk their objects).
    for (Collider2D::Impl* c : b.colliders) c->shapeVersion = b.syncedVersion;
}

void PhysicsSystem::objectDestroyed(Object& o) {
    // The components' onDestroy has normally removed everything; this catches a body or fixture that
    // is still here (a component that never had its hooks run) before the object is freed.
    for (auto& comp : o.components()) {
        if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->impl()->body) {
            rb->impl()->dying = true;
            rb->impl()->destroy();
        } else if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->impl()->attached) {
            c->impl()->detach();
        }
    }
}

void PhysicsSystem::sceneUnloading() {
    // The old scene's contacts end with it; nobody is left to hear about them.
    contacts_.clear();
    contacts_.setDropping(true);
}

}  // namespace ff
