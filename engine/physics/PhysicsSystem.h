// The 2D physics of one World: a b2World, the bodies that follow object transforms, and the contact
// buffer. Installed into every World by installEngineSystems; behaviours reach it through
// physics2d:: and the components, engine code and benchmarks through World::system<PhysicsSystem>().
#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/PhysicsContacts.h"
#include "engine/physics/PhysicsImpl.h"
#include "engine/runtime/WorldImpl.h"
#include "platform/scene.h"

namespace ff {

class PhysicsSystem : public WorldSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The system of the current world, or nullptr when there is none.
    static PhysicsSystem* current();

    // One solver step of dt seconds (0.02 in the game): transforms moved by code are pushed into their
    // bodies, b2World::Step runs, the results are written back, then buffered contacts are dispatched.
    void fixedStep(float dt) override;
    void objectDestroyed(Object& o) override;
    void sceneUnloading() override;

    b2World& b2() { return world_; }
    const b2World& b2() const { return world_; }
    ContactBuffer& contacts() { return contacts_; }
    float lastStepSeconds() const { return lastDt_; }

    // Gravity for worlds made from now on (units/s²); physics2d::setGravity also sets the current one's.
    static Vec2 defaultGravity();
    static void setDefaultGravity(Vec2 g);
    void setGravity(Vec2 g) { world_.SetGravity(toB2(g)); }
    Vec2 gravity() const { return fromB2(world_.GetGravity()); }

    // Body records, kept in creation order up to swap-removal (the order only affects write-back).
    void addBody(Rigidbody2D::Impl& b);
    void removeBody(Rigidbody2D::Impl& b);
    size_t bodyCount() const { return bodies_.size(); }
    // True while every attached collider's record holds its object's layer: no layer has changed since
    // the last step's checks (colliders attached since then read it when attached).
    bool collidersKnowLayers() const { return layerEditsSeen_ == WorldImpl::layerEdits(); }

private:
    void preStep(float dt);
    void postStep();
    void writeBack(Rigidbody2D::Impl& b);

    b2World world_;
    LayerContactFilter filter_;
    ContactBuffer contacts_;
    std::vector<Rigidbody2D::Impl*> bodies_;
    std::vector<std::pair<int, Rigidbody2D::Impl*>> nested_;  // scratch: parented bodies by depth
    std::vector<Collider2D::Impl*> rehome_;                   // scratch: colliders changing bodies
    uint64_t layersGeneration_ = 0;
    uint64_t layerEditsSeen_ = UINT64_MAX;  // WorldImpl::layerEdits() when preStep last read the layers
    float lastDt_ = 0.02f;
};

// The layers' collision matrix changes count up, so systems can re-filter existing fixtures.
namespace layers {
uint64_t generation();
}

}  // namespace ff
