#include "engine/physics/PhysicsContacts.h"

#include <algorithm>
#include <map>

#include "engine/physics/PhysicsImpl.h"

namespace ff {

namespace {
Collider2D::Impl* implOf(b2Fixture* f) { return reinterpret_cast<Collider2D::Impl*>(f->GetUserData().pointer); }

// Hands one event to one side: every enabled behaviour on the collider's object, and on its
// rigidbody's object when that is another one. Refs are re-read before every call, since a callback
// may deactivate or (outside a frame) destroy anything.
void deliver(const Ref<Collider2D>& selfRef, const Ref<Collider2D>& otherRef, const ContactEvent& e, bool selfIsA) {
    Collider2D* self = selfRef.get();
    if (!self || !otherRef) return;
    std::vector<Ref<Behaviour>> receivers;
    auto collect = [&](Object& o) {
        if (o.isDestroying()) return;
        for (auto& c : o.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
    };
    collect(self->object());
    if (Rigidbody2D* rb = self->attachedRigidbody(); rb && &rb->object() != &self->object()) collect(rb->object());

    for (const Ref<Behaviour>& r : receivers) {
        Behaviour* b = r.get();
        self = selfRef.get();
        Collider2D* other = otherRef.get();
        if (!self || !other) return;
        if (!b || !b->isActiveAndEnabled() || b->object().isDestroying()) continue;
        if (e.trigger) {
            if (e.begin)
                b->onTriggerEnter2D(*other);
            else
                b->onTriggerExit2D(*other);
            continue;
        }
        Collision2D c;
        c.collider = other;
        c.rigidbody = other->attachedRigidbody();
        c.otherCollider = self;
        c.normal = selfIsA ? e.normal : e.normal * -1.0f;
        c.relativeVelocity = selfIsA ? e.relativeVelocity : e.relativeVelocity * -1.0f;
        if (e.begin)
            b->onCollisionEnter2D(c);
        else
            b->onCollisionExit2D(c);
    }
}

// A pair whose contact ends and starts again within one batch (a body switched between dynamic and
// kinematic, a collider switched off and on) never stopped touching as far as the game can see.
void cancelRestarts(std::vector<ContactEvent>& batch) {
    if (std::all_of(batch.begin(), batch.end(), [](const ContactEvent& e) { return e.begin; })) return;
    std::map<std::pair<const void*, const void*>, size_t> openEnds;
    for (size_t i = 0; i < batch.size(); ++i) {
        ContactEvent& e = batch[i];
        const void* a = e.a.get();
        const void* b = e.b.get();
        if (!a || !b) continue;
        auto key = std::minmax(a, b);
        if (!e.begin) {
            openEnds[key] = i;
        } else if (auto it = openEnds.find(key); it != openEnds.end()) {
            batch[it->second].cancelled = true;
            e.cancelled = true;
            openEnds.erase(it);
        }
    }
}
}  // namespace

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D::Impl* ia = implOf(a);
    Collider2D::Impl* ib = implOf(b);
    if (!ia || !ib) return true;
    return layers::collides(ia->layer, ib->layer);
}

void ContactBuffer::BeginContact(b2Contact* c) { record(c, true); }
void ContactBuffer::EndContact(b2Contact* c) { record(c, false); }

void ContactBuffer::record(b2Contact* c, bool begin) {
    if (dropping_) return;
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    Collider2D::Impl* ia = implOf(fa);
    Collider2D::Impl* ib = implOf(fb);
    // owner is cleared when a collider is being freed: it can no longer be handed to anyone.
    if (!ia || !ib || !ia->owner || !ib->owner) return;
    ContactEvent e;
    e.begin = begin;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = Ref<Collider2D>(ia->owner);
    e.b = Ref<Collider2D>(ib->owner);
    if (begin && !e.trigger && c->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        e.normal = fromB2(wm.normal);
    }
    e.relativeVelocity = fromB2(fb->GetBody()->GetLinearVelocity() - fa->GetBody()->GetLinearVelocity());
    events_.push_back(std::move(e));
}

std::vector<ContactEvent> ContactBuffer::take() {
    std::vector<ContactEvent> out;
    out.swap(events_);
    return out;
}

std::vector<ContactEvent> ContactBuffer::takeEventsOf(const Collider2D* c) {
    std::vector<ContactEvent> out;
    std::erase_if(events_, [&](ContactEvent& e) {
        if (e.a.get() != c && e.b.get() != c) return false;
        out.push_back(std::move(e));
        return true;
    });
    return out;
}

void dispatchContacts(std::vector<ContactEvent>& batch) {
    cancelRestarts(batch);
    for (const ContactEvent& e : batch) {
        if (e.cancelled) continue;
        deliver(e.a, e.b, e, true);
        deliver(e.b, e.a, e, false);
    }
}

void dispatchToSurvivors(std::vector<ContactEvent>& batch, const Collider2D* dying) {
    cancelRestarts(batch);
    for (const ContactEvent& e : batch) {
        if (e.cancelled) continue;
        if (e.a.get() != dying) deliver(e.a, e.b, e, true);
        if (e.b.get() != dying) deliver(e.b, e.a, e, false);
    }
}

}  // namespace ff
