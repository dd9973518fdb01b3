// 2D physics: rigid bodies, box and circle colliders, triggers, layers, queries.
// Units: world units (metres), seconds, kilograms. Calling context: main thread. Contacts are buffered
// during the solver step and dispatched to behaviours after it, so callbacks may create and destroy.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene.h"

namespace ff {

class Rigidbody2D;

// Layers: 32 named layers; layer 0 is "Default". A layer mask has bit (1 << layer) set per layer.
namespace layers {
int nameToLayer(std::string_view name);  // -1 when unknown
std::string layerToName(int layer);
int define(std::string_view name);  // adds (or finds) a named layer; returns its index
uint32_t mask(std::initializer_list<std::string_view> names);
// Whether two layers collide (both ways). All pairs collide unless switched off.
void setCollision(int a, int b, bool collide);
bool collides(int a, int b);
}  // namespace layers

enum class BodyType { Dynamic, Kinematic, Static };

// A rigid body on an object. Colliders on the same object or on children without a body of their own
// attach to it. Its pose follows the object's transform both ways: moves made by code through the
// transform are picked up before the next step, and the solver's result is written back after it.
class Rigidbody2D : public Behaviour {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    // Scene data (set before the object becomes live).
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1.0f;  // kg; the colliders' density is chosen to give this mass
    float gravityScale = 1.0f;
    float linearDrag = 0.0f;
    bool freezeRotation = true;
    bool freezeX = false, freezeY = false;  // position freezing

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    float getMass() const { return mass; }
    void addForce(Vec2 f);
    void addImpulse(Vec2 impulse);  // changes velocity by impulse / mass; wakes the body
    void movePosition(Vec2 p);      // kinematic move to a position over the next step
    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    void setKinematic(bool on);  // switches between kinematic and dynamic
    void setBodyType(BodyType t);
    void setFreeze(bool x, bool y);
    Vec2 position() const;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    struct Impl;
    Impl* impl() const { return impl_; }

private:
    Impl* impl_ = nullptr;
};

class Collider2D : public Behaviour {
public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger = false;
    Vec2 offset;  // in the object's local frame
    float friction = 0.4f;
    float bounciness = 0.0f;

    Rigidbody2D* attachedRigidbody() const;

    void awake() override;
    void onEnable() override;  // colliders can be switched off and on
    void onDisable() override;
    void onDestroy() override;

    struct Impl;
    Impl* impl() const { return impl_; }

protected:
    friend struct Rigidbody2D::Impl;
    Impl* impl_ = nullptr;
};

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
};

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's body, if any
    Collider2D* otherCollider = nullptr;  // our own collider
    Vec2 normal;                          // contact normal, pointing from us to the other
    Vec2 relativeVelocity;
    Object& object() const { return collider->object(); }
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

namespace physics2d {
// World gravity (units/s²).
Vec2 gravity();
void setGravity(Vec2 g);
// Every enabled collider on the mask's layers that overlaps the circle (exact test). Triggers are left
// out unless includeTriggers.
std::vector<Collider2D*> overlapCircleAll(Vec2 centre, float radius, uint32_t layerMask = 0xFFFFFFFFu,
                                          bool includeTriggers = false);
// The same into a caller-owned list (cleared first); returns its size. Once the list has grown it costs
// no allocation, for behaviours that look every frame.
size_t overlapCircleAll(Vec2 centre, float radius, std::vector<Collider2D*>& out, uint32_t layerMask = 0xFFFFFFFFu,
                        bool includeTriggers = false);
Collider2D* overlapCircle(Vec2 centre, float radius, uint32_t layerMask = 0xFFFFFFFFu, bool includeTriggers = false);
// The closest hit along the ray within distance, on the mask's layers; triggers left out unless asked.
RaycastHit2D raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask = 0xFFFFFFFFu,
                     bool includeTriggers = false);
}  // namespace physics2d

}  // namespace ff
