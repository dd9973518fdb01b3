// Private state behind Rigidbody2D and Collider2D: which b2Body and b2Fixture stand for them.
// Calling context: main thread, never while b2World::Step runs (Box2D asserts on that).
#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/physics2d.h"

namespace ff {

class PhysicsSystem;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// One b2Body and the object whose transform it follows. A Rigidbody2D owns one; a collider with no
// Rigidbody2D up its tree owns a static one of its own (owner == nullptr then).
// The fields read before and after every step come first, on two cache lines of their own: a scene
// holds thousands of these, and most of them only get looked at.
struct alignas(64) Rigidbody2D::Impl {
    Rigidbody2D* owner = nullptr;
    Object* object = nullptr;  // the transform this body follows; cleared when the body goes
    b2Body* body = nullptr;
    std::vector<Collider2D::Impl*> colliders;  // attached, each with a live fixture
    // The transform version last pushed into or pulled out of the body: a different value before a
    // step means code (or a parent) moved the object.
    uint64_t syncedVersion = 0;
    // What the b2Body was last given, so the checks before each step read this record rather than the
    // b2Body (a sleeping body's b2Body then stays out of the cache).
    float appliedGravityScale = 1;
    float appliedDrag = 0;
    float appliedMass = 0;  // the Rigidbody2D mass the fixtures' densities were chosen for
    b2BodyType appliedType = b2_staticBody;
    bool appliedEnabled = true;
    bool appliedFixedRotation = true;
    bool typeChangePending = false;  // a SetType asked for while the world was locked
    bool dying = false;              // onDestroy ran: colliders look further up the tree
    // The position freezing of the step under way (read before it, applied after it).
    bool stepFreezeX = false, stepFreezeY = false;

    // Kinematic move requested by movePosition, done by the next step.
    std::optional<Vec2> moveTarget;
    bool moveActive = false;
    b2Vec2 velocityBeforeMove{0, 0};
    b2Vec2 stepStart{0, 0};  // position before the step, kept on frozen axes
    b2Vec2 lastPos{0, 0};    // pose last synced, to skip write-backs of a body that did not move
    float lastAngle = 0;     // radians

    PhysicsSystem* sys = nullptr;  // cleared if the system goes first
    size_t slot = SIZE_MAX;        // index in PhysicsSystem's body list

    // Values given before the body exists; applied when it is made.
    Vec2 pendingVelocity;
    Vec2 pendingImpulse;
    Vec2 pendingForce;

    BodyType type() const { return owner ? owner->bodyType : BodyType::Static; }
    bool freezeX() const { return owner && owner->freezeX; }
    bool freezeY() const { return owner && owner->freezeY; }
    bool freezeRotation() const { return !owner || owner->freezeRotation; }

    // Makes the b2Body at the object's current pose (idempotent). False when there is no physics.
    bool create();
    // Destroys the b2Body with its fixtures; returns the colliders that were on it (now detached).
    std::vector<Collider2D::Impl*> destroy();
    // Spreads the Rigidbody2D's mass over the solid fixtures (sensors weigh nothing).
    void updateMass();
    void applyType();
    // Picks up scene-data fields changed after creation (gravity scale, drag, mass, type, rotation lock).
    void applySettings();
    // Moves the body to the object's world pose and wakes what touches it.
    void pushTransform();
};

// One fixture on the body this collider is attached to. As with the body, what every step's sync reads
// comes first, on two cache lines (the walk before each step prefetches those two): the fixture itself
// and the body-relative shape are only needed when something changed.
struct alignas(64) Collider2D::Impl {
    Collider2D* owner = nullptr;  // cleared in the collider's destructor
    Object* object = nullptr;     // owner's object (set at attach; a component never moves)
    Rigidbody2D::Impl* attached = nullptr;
    CircleCollider2D* circle = nullptr;  // owner as a circle, found at the first attach
    BoxCollider2D* box = nullptr;        // owner as a box (a bare Collider2D is a unit box)
    uint64_t shapeVersion = 0;           // the object's transform version the shape was built from
    // The collider's own fields the shape was built from, and those the fixture was given.
    Vec2 inOffset, inSize;
    float inRadius = 0;
    float inFriction = 0, inBounciness = 0;
    int layer = 0;  // the object's layer when the filter was last set
    // The placement the shape was built from: Transform::versionBelow the body's object, the version of
    // the body object's parent, and that object's own rotation and scale. While all four hold, only the
    // body's position changed, which leaves the body-relative shape as it is: sync skips recomputing it.
    uint64_t relVersion = UINT64_MAX;
    uint64_t aboveVersion = 0;
    Quat bodyRotation;
    Vec3 bodyScale;
    bool inTrigger = false;
    bool kindKnown = false;

    b2Fixture* fixture = nullptr;
    std::unique_ptr<Rigidbody2D::Impl> ownBody;  // a static body when no Rigidbody2D is up the tree

    // The shape in the body's frame, kept to see whether a move of the object changed it.
    b2Vec2 centre{0, 0};
    b2Vec2 halfSize{0, 0};  // box only
    float angle = 0;        // box only, radians relative to the body
    float radius = 0;       // circle only

    // Makes the fixture on the nearest Rigidbody2D up the tree (or on a static body of its own).
    void attach();
    // Removes the fixture (and the own static body). Box2D reports the end of its contacts.
    void detach();
    // Recomputes the shape from the transforms; changes the fixture in place (keeping its contacts)
    // when it moved relative to the body.
    void refreshShape();
    // The body-relative shape from the current transforms; true when it differs from the fixture's.
    bool computeShape();
    // Before each step: picks up a new layer, trigger flag, friction, bounciness, size or placement.
    // bodyMoved: the body's object moved since the last step. Returns true when the collider now
    // belongs on another body (its object was re-parented under a different Rigidbody2D).
    bool sync(bool bodyMoved, bool refilter);
    void buildFixture();
};
// The sync's fields fill the first two lines exactly: a field added there must not push one out.
static_assert(offsetof(Collider2D::Impl, fixture) <= 128, "Collider2D::Impl's synced fields span two cache lines");

Rigidbody2D::Impl* nearestRigidbody(Object& o);

}  // namespace ff
