// The engine's side of World: the objects, the behaviour lists the frame walks, pending creation and
// destruction, timed routines, scheduled calls, the clock and the installed systems.
// Calling context: main thread only, like World.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/scene.h"

namespace ff {

class WorldImpl {
public:
    explicit WorldImpl(World& self) : self_(self) {}
    WorldImpl(const WorldImpl&) = delete;
    WorldImpl& operator=(const WorldImpl&) = delete;

    static WorldImpl& of(World& w) { return *w.impl_; }
    static const WorldImpl& of(const World& w) { return *w.impl_; }

    // --- what World's public calls do
    Object& createObject(std::string name, Transform* parent);
    Object* instantiate(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent);
    void destroy(Object& o, float delay = 0);
    void destroy(Component& c);
    void dontDestroyOnLoad(Object& o);
    template <class Pred>
    Object* findFirst(Pred pred) const {
        for (auto& o : objects_)
            if (pred(*o) && !o->destroying_ && o->activeInHierarchy()) return o.get();
        return nullptr;
    }
    void loadScene(std::string name);
    void step(float frameSeconds);
    void flush();
    void clear();
    void shutdown();  // clear(), then the routines and the systems go
    void appPause(bool paused);
    void drawGui();

    // --- used by Behaviour, Object, Transform and the engine's systems
    uint64_t addRoutine(Behaviour& owner, Routine::Handle h);
    void stopRoutine(uint64_t id);
    void stopRoutinesOf(const Behaviour& owner);
    void schedule(Behaviour& owner, std::string_view method, float delay);
    void cancelSchedule(const Behaviour& owner, std::string_view method);  // empty = all of owner's
    bool isScheduled(const Behaviour& owner, std::string_view method) const;
    void componentAttached(Component& c);
    void activeChanged(Object& o, bool nowActive);
    void behaviourEnabledChanged(Behaviour& b, bool on);
    void behaviourHooksGained(Behaviour& b);
    bool inFrame() const { return inFrame_; }
    // Counts Object::setLayer calls that changed a layer, in every world: while it stands still, what
    // was read from objects' layers still holds.
    static uint64_t layerEdits();

    World& self_;
    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::string sceneName_;
    std::string pendingScene_;
    double time_ = 0;
    double fixedTime_ = 0;
    double accumulator_ = 0;
    float frameDt_ = 1.0f / 60.0f;
    float unscaledDt_ = 1.0f / 60.0f;
    float smoothDt_ = 1.0f / 60.0f;
    float fixedDt_ = 0.02f;
    float timeScale_ = 1;
    uint64_t frame_ = 0;
    bool inFrame_ = false;
    bool inFixed_ = false;
    std::mt19937_64 rng_{12345};
    World* previousCurrent_ = nullptr;
    // The physics system, looked up once for the queries that ask for it each time; forgotten whenever
    // the list of systems changes.
    WorldSystem* physics_ = nullptr;
    bool physicsKnown_ = false;

private:
    struct RoutineEntry {
        uint64_t id;
        Ref<Behaviour> owner;
        const Behaviour* ownerRaw;
        Routine::Handle h;
        uint64_t startedFrame;
        bool finished = false;
    };
    struct ScheduledCall {
        Ref<Behaviour> owner;
        const Behaviour* ownerRaw;
        std::string method;
        double at;
        uint64_t seq;
        bool cancelled = false;
    };
    void runRoutines();
    void runScheduled();
    void sweep();
    void doLoadScene(const std::string& name);
    void loadPendingScenes();
    void enableTree(Object& o);
    void disableTree(Object& o);
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void forEachBehaviour(uint8_t hook, void (Behaviour::*fn)());
    void runStarts();
    void registerAwoken(Behaviour& b);
    void unlistBehaviour(Behaviour& b);
    void pruneLists();
    void endPhase();

    // A pass over one hook visits only the behaviours listed for it, and the start check only those not
    // started yet: a frame of thousands of behaviours that need no update stays cheap.
    struct HookList {
        std::vector<Behaviour*> items;  // in awake order; may hold some that dropped the hook since
        uint64_t inserts = 0;           // insertions before the end: a running pass finds its place again
    };
    HookList& hookList(uint8_t hook);

    std::vector<Behaviour*> behaviours_;  // live behaviours in creation order
    HookList hookLists_[4];               // kUpdate, kFixedUpdate, kLateUpdate, kGui
    std::vector<Behaviour*> unstarted_;   // awoken and start() not run yet, in awake order
    uint64_t awakeCount_ = 0;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<std::pair<Ref<Object>, double>> pendingDestroy_;
    std::vector<Ref<Component>> pendingComponentDestroy_;
    int flushDepth_ = 0;
    bool sweeping_ = false;
    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    std::vector<ScheduledCall> scheduled_;
    uint64_t nextRoutineId_ = 1;
};

}  // namespace ff
