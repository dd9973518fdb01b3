// Rigidbody2D and Collider2D on Box2D: each body is a b2Body, each collider one b2Fixture on the body of
// the nearest Rigidbody2D up its tree. Bodies and fixtures are made and removed only from lifecycle
// hooks and API calls, which never run inside b2World::Step.
#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsImpl.h"
#include "engine/physics/PhysicsSystem.h"
#include "platform/log.h"

namespace ff {

namespace {
// Smallest box half-extent and circle radius (units): Box2D asserts on a polygon of no area.
constexpr float kMinExtent = 0.005f;

b2BodyType b2Type(BodyType t) {
    switch (t) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            break;
    }
    return b2_staticBody;
}

float worldAngle(const Transform& t) { return t.eulerAngles().z * kDegToRad; }

// Angles in radians that name the same direction.
bool sameAngle(float a, float b) { return std::fabs(std::remainder(a - b, 2 * b2_pi)) < 1e-6f; }
}  // namespace

Rigidbody2D::Impl* nearestRigidbody(Object& o) {
    for (Object* x = &o; x; x = x->transform().parent() ? &x->transform().parent()->object() : nullptr)
        for (auto& c : x->components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->impl()->dying) return rb->impl();
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Rigidbody2D::Impl

bool Rigidbody2D::Impl::create() {
    if (body) return true;
    if (owner) object = &owner->object();
    if (!object) return false;
    sys = object->world().system<PhysicsSystem>();
    if (!sys) {
        log::message("No physics in this world: '" + object->name() + "' gets no body");
        return false;
    }
    Transform& t = object->transform();
    Vec3 p = t.position();
    b2BodyDef def;
    def.type = b2Type(type());
    def.position = {p.x, p.y};
    def.angle = worldAngle(t);
    def.fixedRotation = freezeRotation();
    if (owner) {
        def.gravityScale = owner->gravityScale;
        def.linearDamping = owner->linearDrag;
        def.enabled = owner->enabled();
        def.linearVelocity = ff::toB2(pendingVelocity);
    }
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body = sys->b2().CreateBody(&def);
    appliedType = def.type;
    appliedEnabled = def.enabled;
    appliedFixedRotation = def.fixedRotation;
    appliedGravityScale = def.gravityScale;
    appliedDrag = def.linearDamping;
    stepFreezeX = freezeX();  // a body made between the checks before a step and those after it
    stepFreezeY = freezeY();
    sys->addBody(*this);
    syncedVersion = t.version();
    lastPos = def.position;
    lastAngle = def.angle;
    updateMass();
    if (owner) {
        if (pendingForce != Vec2{}) body->ApplyForceToCenter(ff::toB2(pendingForce), true);
        pendingVelocity = pendingForce = Vec2{};
        // Colliders below that made do with a static body of their own (or a body further up) move here.
        for (Collider2D* c : object->getAllInChildren<Collider2D>(true)) {
            Collider2D::Impl* ci = c->impl();
            if (!ci->fixture || ci->attached == this || nearestRigidbody(c->object()) != this) continue;
            ci->detach();
            ci->attach();
        }
    }
    return true;
}

std::vector<Collider2D::Impl*> Rigidbody2D::Impl::destroy() {
    std::vector<Collider2D::Impl*> cols = std::move(colliders);
    colliders.clear();
    for (Collider2D::Impl* c : cols) {
        c->fixture = nullptr;  // DestroyBody frees them (and reports the end of their contacts)
        c->attached = nullptr;
    }
    if (sys && body) {
        sys->b2().DestroyBody(body);
        sys->removeBody(*this);
    }
    body = nullptr;
    object = nullptr;
    return cols;
}

void Rigidbody2D::Impl::updateMass() {
    if (!body) return;
    float m = owner ? owner->mass : 0.0f;
    float area = 0;
    for (Collider2D::Impl* c : colliders)
        if (!c->fixture->IsSensor()) {
            b2MassData md;
            c->fixture->GetShape()->ComputeMass(&md, 1.0f);
            area += md.mass;
        }
    appliedMass = m;
    float density = area > 0 ? m / area : 0.0f;
    for (Collider2D::Impl* c : colliders) c->fixture->SetDensity(c->fixture->IsSensor() ? 0.0f : density);
    body->ResetMassData();
    if (area <= 0 && m > 0 && body->GetType() == b2_dynamicBody) {
        // Only triggers (or nothing) on it: the mass still holds for impulses and gravity.
        b2MassData md{m, {0, 0}, 0};
        body->SetMassData(&md);
    }
}

void Rigidbody2D::Impl::applyType() {
    if (!body || !sys) return;
    if (sys->b2().IsLocked()) {
        typeChangePending = true;  // done before the next step
        return;
    }
    typeChangePending = false;
    b2BodyType want = b2Type(type());
    if (body->GetType() == want) return;
    body->SetType(want);  // ends the body's contacts
    appliedType = want;
    // SetTransform makes the next step look for new pairs before it collides, so the contacts come
    // back in that same step (and a trigger sees no exit/enter) instead of one step later.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    updateMass();
}

void Rigidbody2D::Impl::applySettings() {
    if (!owner || !body) return;
    if (typeChangePending || appliedType != b2Type(owner->bodyType)) applyType();
    if (appliedGravityScale != owner->gravityScale) {
        appliedGravityScale = owner->gravityScale;
        body->SetGravityScale(appliedGravityScale);
    }
    if (appliedDrag != owner->linearDrag) {
        appliedDrag = owner->linearDrag;
        body->SetLinearDamping(appliedDrag);
    }
    bool massChanged = appliedMass != owner->mass;
    if (appliedFixedRotation != owner->freezeRotation) {
        appliedFixedRotation = owner->freezeRotation;
        body->SetFixedRotation(appliedFixedRotation);  // resets the mass data
        massChanged = true;
    }
    if (massChanged) updateMass();
}

void Rigidbody2D::Impl::pushTransform() {
    Transform& t = object->transform();
    Vec3 p = t.position();
    float a = worldAngle(t);
    if (sameAngle(a, body->GetAngle())) a = body->GetAngle();
    body->SetTransform({p.x, p.y}, a);
    body->SetAwake(true);
    for (b2ContactEdge* e = body->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    syncedVersion = t.version();
    lastPos = {p.x, p.y};
    lastAngle = a;
}

// ---------------------------------------------------------------------------------------------
// Rigidbody2D

Rigidbody2D::Rigidbody2D() : impl_(new Impl) {
    impl_->owner = this;
    setHooks(0);  // the system steps bodies; no per-frame calls
}

Rigidbody2D::~Rigidbody2D() {
    impl_->dying = true;
    impl_->destroy();
    delete impl_;
}

void Rigidbody2D::awake() { impl_->create(); }

void Rigidbody2D::onEnable() {
    if (impl_->body && !impl_->body->IsEnabled()) impl_->body->SetEnabled(true);
    impl_->appliedEnabled = true;
}

void Rigidbody2D::onDisable() {
    if (impl_->body) impl_->body->SetEnabled(false);
    impl_->appliedEnabled = false;
}

void Rigidbody2D::onDestroy() {
    impl_->dying = true;
    // Colliders that outlive their body (only the Rigidbody2D was removed) go to the next one up.
    for (Collider2D::Impl* c : impl_->destroy())
        if (c->owner && c->owner->isActiveAndEnabled() && !c->owner->object().isDestroying()) c->attach();
}

Vec2 Rigidbody2D::velocity() const {
    return impl_->body ? fromB2(impl_->body->GetLinearVelocity()) : impl_->pendingVelocity;
}

void Rigidbody2D::setVelocity(Vec2 v) {
    if (impl_->body)
        impl_->body->SetLinearVelocity(ff::toB2(v));
    else
        impl_->pendingVelocity = v;
}

void Rigidbody2D::addForce(Vec2 f) {
    if (impl_->body)
        impl_->body->ApplyForceToCenter(ff::toB2(f), true);
    else
        impl_->pendingForce = impl_->pendingForce + f;
}

void Rigidbody2D::addImpulse(Vec2 i) {
    // wake=true: Box2D drops an impulse given to a sleeping body without it.
    if (impl_->body) {
        impl_->body->ApplyLinearImpulseToCenter(ff::toB2(i), true);
    } else if (bodyType == BodyType::Dynamic) {
        float m = mass > 0 ? mass : 1.0f;  // Box2D gives a massless dynamic body 1 kg
        impl_->pendingVelocity = impl_->pendingVelocity + i * (1.0f / m);
    }
}

void Rigidbody2D::movePosition(Vec2 p) {
    if (impl_->body) {
        impl_->moveTarget = p;
        return;
    }
    Transform& t = transform();
    t.setPosition({p.x, p.y, t.position().z});
}

void Rigidbody2D::setKinematic(bool on) { setBodyType(on ? BodyType::Kinematic : BodyType::Dynamic); }

void Rigidbody2D::setBodyType(BodyType t) {
    bodyType = t;
    impl_->applyType();
}

void Rigidbody2D::setFreeze(bool x, bool y) {
    freezeX = x;
    freezeY = y;
}

Vec2 Rigidbody2D::position() const {
    return impl_->body ? fromB2(impl_->body->GetPosition()) : object().transform().position().xy();
}

// ---------------------------------------------------------------------------------------------
// Collider2D::Impl

void Collider2D::Impl::attach() {
    if (fixture || !owner) return;
    if (!kindKnown) {
        circle = dynamic_cast<CircleCollider2D*>(owner);
        box = dynamic_cast<BoxCollider2D*>(owner);
        kindKnown = true;
    }
    object = &owner->object();
    Object& o = *object;
    if (Rigidbody2D::Impl* rb = nearestRigidbody(o)) {
        if (!rb->create()) return;
        attached = rb;
    } else {
        ownBody = std::make_unique<Rigidbody2D::Impl>();
        ownBody->object = &o;
        if (!ownBody->create()) {
            ownBody.reset();
            return;
        }
        attached = ownBody.get();
    }
    layer = o.layer();
    computeShape();
    buildFixture();
    attached->colliders.push_back(this);
    attached->updateMass();
    shapeVersion = o.transform().version();
}

void Collider2D::Impl::detach() {
    if (fixture && attached && attached->body) {
        std::erase(attached->colliders, this);
        attached->body->DestroyFixture(fixture);  // reports the end of its contacts
        attached->updateMass();
    }
    fixture = nullptr;
    attached = nullptr;
    if (ownBody) {
        ownBody->destroy();
        ownBody.reset();
    }
}

bool Collider2D::Impl::computeShape() {
    const Transform& bt = attached->object->transform();
    const Transform& ct = owner->object().transform();
    Vec3 bp = bt.position();
    float ba = worldAngle(bt);
    Vec3 w = ct.transformPoint(Vec3(owner->offset));
    b2Vec2 c = b2MulT(b2Rot(ba), b2Vec2(w.x - bp.x, w.y - bp.y));
    Vec3 s = ct.lossyScale();
    float sx = std::fabs(s.x), sy = std::fabs(s.y);
    bool changed = c != centre;
    centre = c;
    relVersion = ct.versionBelow(bt);
    aboveVersion = bt.parent() ? bt.parent()->version() : 0;
    bodyRotation = bt.localRotation();
    bodyScale = bt.localScale();
    inOffset = owner->offset;
    if (circle) {
        inRadius = circle->radius;
        float r = std::max(circle->radius * std::max(sx, sy), kMinExtent);
        changed |= r != radius;
        radius = r;
    } else {
        Vec2 size = box ? box->size : Vec2{1, 1};
        inSize = size;
        b2Vec2 h{std::max(0.5f * size.x * sx, kMinExtent), std::max(0.5f * size.y * sy, kMinExtent)};
        float a = worldAngle(ct) - ba;
        if (sameAngle(a, 0)) a = 0;
        changed |= h != halfSize || a != angle;
        halfSize = h;
        angle = a;
    }
    return changed;
}

void Collider2D::Impl::buildFixture() {
    b2FixtureDef fd;
    fd.friction = inFriction = owner->friction;
    fd.restitution = inBounciness = owner->bounciness;
    fd.isSensor = inTrigger = owner->isTrigger;
    fd.density = 0;  // updateMass spreads the body's mass
    fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
    b2PolygonShape boxShape;
    b2CircleShape circleShape;
    if (circle) {
        circleShape.m_p = centre;
        circleShape.m_radius = radius;
        fd.shape = &circleShape;
    } else {
        boxShape.SetAsBox(halfSize.x, halfSize.y, centre, angle);
        fd.shape = &boxShape;
    }
    fixture = attached->body->CreateFixture(&fd);
}

bool Collider2D::Impl::sync(bool bodyMoved, bool refilter) {
    Object& o = *object;
    if (refilter || o.layer() != layer) {
        layer = o.layer();
        fixture->Refilter();
    }
    if (inTrigger != owner->isTrigger) {
        inTrigger = owner->isTrigger;
        fixture->SetSensor(inTrigger);
        attached->updateMass();
    }
    if (inFriction != owner->friction) {
        inFriction = owner->friction;
        fixture->SetFriction(inFriction);
    }
    if (inBounciness != owner->bounciness) {
        inBounciness = owner->bounciness;
        fixture->SetRestitution(inBounciness);
    }
    // A collider on the body's own object moves with it; one on a child can move on its own.
    bool onBodyObject = &o == attached->object;
    uint64_t v = bodyMoved || !onBodyObject ? o.transform().version() : shapeVersion;
    bool edited = owner->offset != inOffset;
    if (circle)
        edited |= circle->radius != inRadius;
    else if (box)
        edited |= box->size != inSize;
    if (v == shapeVersion && !edited) return false;
    // The body moved and carried this collider along: relative to the body nothing changed. (A collider
    // on a static body of its own keeps the full check: an ancestor may have put it under a new body.)
    if (!edited && attached->owner) {
        const Transform& bt = attached->object->transform();
        uint64_t rel = o.transform().versionBelow(bt);
        uint64_t above = bt.parent() ? bt.parent()->version() : 0;
        if (rel != UINT64_MAX && rel == relVersion && above == aboveVersion && bt.localRotation() == bodyRotation &&
            bt.localScale() == bodyScale) {
            shapeVersion = v;
            return false;
        }
    }
    // Moved: perhaps re-parented, under a different body (or under one for the first time).
    if (v != shapeVersion && (!onBodyObject || !attached->owner)) {
        Rigidbody2D::Impl* home = nearestRigidbody(o);
        if (home != (attached->owner ? attached : nullptr)) return true;
    }
    refreshShape();
    return false;
}

void Collider2D::Impl::refreshShape() {
    if (!fixture) return;
    shapeVersion = owner->object().transform().version();
    if (!computeShape()) return;
    // Reshape in place rather than recreate: the fixture keeps its contacts, so no false exit/enter.
    if (fixture->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<b2CircleShape*>(fixture->GetShape());
        c->m_p = centre;
        c->m_radius = radius;
    } else {
        static_cast<b2PolygonShape*>(fixture->GetShape())->SetAsBox(halfSize.x, halfSize.y, centre, angle);
    }
    attached->updateMass();
    b2Body* body = attached->body;
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase boxes
}

// ---------------------------------------------------------------------------------------------
// Collider2D

Collider2D::Collider2D() : impl_(new Impl) {
    impl_->owner = this;
    setHooks(0);
}

Collider2D::~Collider2D() {
    impl_->owner = nullptr;  // contacts ended now cannot name this collider any more
    impl_->detach();
    delete impl_;
}

Rigidbody2D* Collider2D::attachedRigidbody() const { return impl_->attached ? impl_->attached->owner : nullptr; }

void Collider2D::awake() {}
void Collider2D::onEnable() { impl_->attach(); }
void Collider2D::onDisable() { impl_->detach(); }

void Collider2D::onDestroy() {
    impl_->detach();
    // Contacts it was in have ended (onDisable removed the fixture). Whoever it touched hears of it
    // now, while this collider can still be named; later it is gone.
    PhysicsSystem* sys = world().system<PhysicsSystem>();
    if (!sys) return;
    std::vector<ContactEvent> ends = sys->contacts().takeEventsOf(this);
    if (!ends.empty()) dispatchToSurvivors(ends, this);
}

}  // namespace ff
