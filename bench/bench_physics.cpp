// Physics step cost: N dynamic boxes resting side by side on one ground slab, stepped at 0.02 s.
//   BM_PhysicsWorldStep   a whole World frame (one fixed step) with the bodies as Rigidbody2D + BoxCollider2D
//   BM_PhysicsSystemStep  the physics system's step alone (sync in, b2World::Step, write back, contacts)
//   BM_PhysicsRawBox2D    b2World::Step on the same bodies made directly, no objects at all
// Second argument: 0 = bodies allowed to sleep (the usual state of a resting level), 1 = kept awake.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/physics/PhysicsSystem.h"
#include "platform/physics2d.h"
#include "platform/scene.h"

namespace ff {
namespace {

constexpr float kDt = 0.02f;
constexpr float kSpacing = 1.5f;   // units between box centres: each box rests on the ground alone
constexpr int kSettleSteps = 100;  // 2 s: long enough for resting bodies to fall asleep

float groundWidth(int n) { return n * kSpacing + 10; }

void keepAwake(b2World& w) {
    for (b2Body* b = w.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetSleepingAllowed(false);
}

std::unique_ptr<World> makeWorld(int n, bool awake) {
    auto w = std::make_unique<World>();
    Object& g = w->createObject("Ground");
    g.transform().setPosition({groundWidth(n) / 2 - 5, -0.5f, 0});
    g.add<BoxCollider2D>().size = {groundWidth(n), 1};
    for (int i = 0; i < n; ++i) {
        Object& o = w->createObject("Box");
        o.transform().setPosition({i * kSpacing, 0.5f, 0});
        o.add<Rigidbody2D>().mass = 1;
        o.add<BoxCollider2D>().size = {1, 1};
    }
    w->flush();
    if (awake) keepAwake(w->system<PhysicsSystem>()->b2());
    for (int i = 0; i < kSettleSteps; ++i) w->step(kDt);
    return w;
}

void BM_PhysicsWorldStep(benchmark::State& state) {
    auto w = makeWorld(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) w->step(kDt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PhysicsSystemStep(benchmark::State& state) {
    auto w = makeWorld(static_cast<int>(state.range(0)), state.range(1) != 0);
    PhysicsSystem* sys = w->system<PhysicsSystem>();
    for (auto _ : state) sys->fixedStep(kDt);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_PhysicsRawBox2D(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    b2World world(toB2(physics2d::gravity()));
    b2BodyDef gd;
    gd.position = {groundWidth(n) / 2 - 5, -0.5f};
    b2PolygonShape gs;
    gs.SetAsBox(groundWidth(n) / 2, 0.5f);
    world.CreateBody(&gd)->CreateFixture(&gs, 0);
    for (int i = 0; i < n; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.fixedRotation = true;
        bd.position = {i * kSpacing, 0.5f};
        b2PolygonShape s;
        s.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fd;
        fd.shape = &s;
        fd.density = 1;
        fd.friction = 0.4f;
        world.CreateBody(&bd)->CreateFixture(&fd);
    }
    if (state.range(1) != 0) keepAwake(world);
    for (int i = 0; i < kSettleSteps; ++i) world.Step(kDt, 8, 3);
    for (auto _ : state) world.Step(kDt, 8, 3);
    state.SetItemsProcessed(state.iterations() * n);
}

#define FF_PHYSICS_ARGS ArgsProduct({{100, 1000}, {0, 1}})->ArgNames({"bodies", "awake"})
BENCHMARK(BM_PhysicsWorldStep)->FF_PHYSICS_ARGS;
BENCHMARK(BM_PhysicsSystemStep)->FF_PHYSICS_ARGS;
BENCHMARK(BM_PhysicsRawBox2D)->FF_PHYSICS_ARGS;

}  // namespace
}  // namespace ff
