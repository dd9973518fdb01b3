// A level's enemy load against raw Box2D doing the same physical work: N grunts patrolling and
// searching their attack circle every frame (no player near), and N loose crates at rest.
//
//   BM_EnemySceneFrame/N  one 1/60 s frame of World::step on the "BenchN" scene content
//   BM_RawBox2DFrame/N    the same frame in a bare b2World: the same bodies and fixtures, the enemies
//                         moved by SetTransform each 0.02 s step as the patrol moves them (the same
//                         path and the same random choices, so both worlds hold the same poses), and N
//                         circle queries (AABB query + exact overlap test) per frame
//
// The ratio of the two is the runtime's cost over the physics it drives (aim: within 1.3x), and
// N = 100 against N = 1000 shows whether it grows linearly.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "content/Content.h"
#include "content/FightScene.h"
#include "platform/physics2d.h"
#include "platform/scene.h"

namespace {

using namespace ff;

constexpr float kEnemyFrame = 1.0f / 60.0f;
constexpr float kStep = 0.02f;
constexpr float kSettleSeconds = 2.0f;  // crates come to rest and fall asleep before timing

// The timed frames are kept out of line so that a profiler can single them out, for example
//   valgrind --tool=callgrind --toggle-collect=timedEnemySceneFrame fistfall_bench --benchmark_filter=EnemyScene
[[gnu::noinline]] void timedEnemySceneFrame(World& world) { world.step(kEnemyFrame); }

void BM_EnemySceneFrame(benchmark::State& state) {
    registerContent();
    const int n = static_cast<int>(state.range(0));
    World world;
    buildEnemyBench(world, n);
    world.flush();
    world.stepSeconds(kSettleSeconds, kEnemyFrame);
    for (auto _ : state) timedEnemySceneFrame(world);
    state.SetItemsProcessed(state.iterations() * n);
}

// --- raw Box2D ------------------------------------------------------------------------------------

// The grunt's shapes, as the "Enemy" template builds them.
constexpr float kBodyW = 0.9f, kBodyH = 1.9f, kEnemyMass = 100;
constexpr float kSideW = 3.0f, kSideX = kBodyW * 0.5f + 1.5f + kSideW * 0.5f;
constexpr float kAttackReach = 0.75f, kAttackY = 1.0f, kAttackRadius = 0.5f;
constexpr float kSpeed = 3.0f, kArrive = 1.0f;

struct RawEnemy {
    b2Body* body;
    float left, right;
    int current = 0;
};

class CircleQuery : public b2QueryCallback {
public:
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
};

class RawScene {
public:
    explicit RawScene(int n) : world_({0, -30}) {
        const float length = n * kBenchLane + 20;
        for (float x = -10; x < length; x += 200) {
            b2BodyDef def;
            def.position = {x + 100, -1};
            b2PolygonShape box;
            box.SetAsBox(100, 1);
            world_.CreateBody(&def)->CreateFixture(&box, 0)->SetFriction(0);
        }
        for (int i = 0; i < n; ++i) {
            float x = i * kBenchLane;
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.fixedRotation = true;
            def.position = {x, 0};
            b2Body* b = world_.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(kBodyW * 0.5f, kBodyH * 0.5f, {0, kBodyH * 0.5f}, 0);
            b2FixtureDef fd;
            fd.shape = &box;
            fd.density = kEnemyMass / (kBodyW * kBodyH);
            fd.friction = 0;
            b->CreateFixture(&fd);
            for (float sx : {-kSideX, kSideX}) {
                b2PolygonShape side;
                side.SetAsBox(kSideW * 0.5f, kBodyH * 0.5f, {sx, kBodyH * 0.5f}, 0);
                b2FixtureDef sd;
                sd.shape = &side;
                sd.isSensor = true;
                sd.density = 0;
                b->CreateFixture(&sd);
            }
            enemies_.push_back({b, x - kBenchPatrolHalf, x + kBenchPatrolHalf});

            b2BodyDef cd;
            cd.type = b2_dynamicBody;
            cd.position = {x + kBenchCrateOffset, 0.5f};
            b2PolygonShape crate;
            crate.SetAsBox(0.5f, 0.5f);
            world_.CreateBody(&cd)->CreateFixture(&crate, 20.0f);
        }
    }

    [[gnu::noinline]] void frame() {
        accumulator_ += kEnemyFrame;
        while (accumulator_ + 1e-7f >= kStep) {
            accumulator_ -= kStep;
            for (RawEnemy& e : enemies_) patrol(e);
            world_.Step(kStep, 8, 3);
        }
        for (RawEnemy& e : enemies_) detect(e);
    }

private:
    void patrol(RawEnemy& e) {
        // As EnemyAI_Movement walks: straight toward the waypoint (at ground level, y = 0), and on arriving
        // within 1 unit the next one is drawn as World::randomRange(0, 2) draws it, from a source seeded as
        // the World's. Both worlds then make the same choices in the same order: with choices of its own
        // the broad-phase tree here grew into a different shape, and the cost of its queries moved by up
        // to a tenth of this frame from one seed to another.
        b2Vec2 p = e.body->GetPosition();
        b2Vec2 target{e.current == 0 ? e.left : e.right, 0};
        if ((target - p).Length() < kArrive) {
            e.current = std::uniform_int_distribution<int>(0, 1)(rng_);
            target.x = e.current == 0 ? e.left : e.right;
        }
        b2Vec2 d = target - p;
        float dist = d.Length(), stepLen = kSpeed * kStep;
        p = dist <= stepLen || dist == 0 ? target : p + (stepLen / dist) * d;
        // A body moved by code is woken with what it touches, or the solver would leave it (and a
        // body it pushes) asleep in its old contacts: the game's physics does the same.
        e.body->SetTransform(p, 0);
        e.body->SetAwake(true);
        for (b2ContactEdge* c = e.body->GetContactList(); c; c = c->next) c->other->SetAwake(true);
    }

    void detect(RawEnemy& e) {
        b2Vec2 p = e.body->GetPosition();
        float facing = e.current == 1 ? 1.0f : -1.0f;
        b2CircleShape circle;
        circle.m_p = {p.x + facing * kAttackReach, p.y + kAttackY};
        circle.m_radius = kAttackRadius;
        b2AABB box;
        box.lowerBound = circle.m_p - b2Vec2(kAttackRadius, kAttackRadius);
        box.upperBound = circle.m_p + b2Vec2(kAttackRadius, kAttackRadius);
        query_.found.clear();
        world_.QueryAABB(&query_, box);
        b2Transform identity;
        identity.SetIdentity();
        int hits = 0;
        for (b2Fixture* f : query_.found)
            if (!f->IsSensor() && b2TestOverlap(&circle, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform()))
                ++hits;
        benchmark::DoNotOptimize(hits);
    }

    b2World world_;
    std::vector<RawEnemy> enemies_;
    CircleQuery query_;
    float accumulator_ = 0;
    std::mt19937_64 rng_{12345};  // World's default seed
};

[[gnu::noinline]] void timedRawFrame(RawScene& scene) { scene.frame(); }

void BM_RawBox2DFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    RawScene scene(n);
    for (int i = 0; i < static_cast<int>(kSettleSeconds / kEnemyFrame); ++i) scene.frame();
    for (auto _ : state) timedRawFrame(scene);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_EnemySceneFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawBox2DFrame)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
