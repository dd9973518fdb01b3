#include <algorithm>
#include <cassert>
#include <cmath>
#include <map>

#include "platform/log.h"
#include "platform/scene.h"

namespace ff {

// ---------------------------------------------------------------------------------------------
// Registries

namespace {
std::map<std::string, SceneBuilder, std::less<>>& sceneTable() {
    static std::map<std::string, SceneBuilder, std::less<>> t;
    return t;
}
std::map<std::string, TemplateBuilder, std::less<>>& templateTable() {
    static std::map<std::string, TemplateBuilder, std::less<>> t;
    return t;
}
World* gCurrent = nullptr;
}  // namespace

void registerScene(std::string name, SceneBuilder builder) { sceneTable()[std::move(name)] = std::move(builder); }
void registerTemplate(std::string name, TemplateBuilder builder) {
    templateTable()[std::move(name)] = std::move(builder);
}
bool sceneExists(std::string_view name) { return sceneTable().find(name) != sceneTable().end(); }
std::vector<std::string> sceneNames() {
    std::vector<std::string> out;
    for (auto& [k, v] : sceneTable()) out.push_back(k);
    return out;
}

// ---------------------------------------------------------------------------------------------
// Component, Behaviour, Object

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object().activeInHierarchy(); }

void Behaviour::hooksGained() { world().behaviourHooksGained(*this); }

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    world().behaviourEnabledChanged(*this, on);
}

bool Behaviour::callMethod(std::string_view name, int arg) {
    for (const NamedMethod& m : namedMethods())
        if (m.name == name) {
            m.fn(*this, arg);
            return true;
        }
    return false;
}

void Behaviour::invoke(std::string_view method, float delay) { world().schedule(*this, method, delay); }
void Behaviour::cancelInvoke(std::string_view method) { world().cancelSchedule(*this, method); }
void Behaviour::cancelInvoke() { world().cancelSchedule(*this, {}); }
bool Behaviour::isInvoking(std::string_view method) const { return world().isScheduled(*this, method); }

uint64_t Behaviour::startRoutine(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!object().activeInHierarchy() || object().isDestroying()) {
        log::message("Routine not started: object '" + object().name() + "' is inactive");
        h.destroy();
        return 0;
    }
    return world().addRoutine(*this, h);
}
void Behaviour::stopRoutine(uint64_t id) { world().stopRoutine(id); }
void Behaviour::stopAllRoutines() { world().stopRoutinesOf(*this); }

Object::Object(World& world, std::string name) : world_(&world), transform_(*this), name_(std::move(name)) {}

Object::~Object() {
    markDead();
    components_.clear();
}

bool Object::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent_)
        if (!t->owner_->active_) return false;
    return true;
}

void Object::setActive(bool on) {
    if (active_ == on) return;
    bool was = activeInHierarchy();
    active_ = on;
    bool now = activeInHierarchy();
    if (was != now) world_->activeChanged(*this, now);
}

void Object::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->componentAttached(ref);
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        log::exception(e.what(), "timed routine");
    } catch (...) {
        log::exception("unknown", "timed routine");
    }
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    h.promise().waitFrame = false;
    h.promise().resumeAt = World::current().time() + seconds;
}

// ---------------------------------------------------------------------------------------------
// World

struct World::RoutineEntry {
    uint64_t id;
    Ref<Behaviour> owner;
    const Behaviour* ownerRaw;
    Routine::Handle h;
    uint64_t startedFrame;
    bool finished = false;
};

struct World::ScheduledCall {
    Ref<Behaviour> owner;
    const Behaviour* ownerRaw;
    std::string method;
    double at;
    uint64_t seq;
    bool cancelled = false;
};

World::World() {
    previousCurrent_ = gCurrent;
    gCurrent = this;
    installEngineSystems(*this);
}

World::~World() {
    clear();
    for (auto& r : routines_)
        if (r->h) r->h.destroy();
    routines_.clear();
    systems_.clear();
    if (gCurrent == this) gCurrent = previousCurrent_;
}

World& World::current() {
    assert(gCurrent && "no world");
    return *gCurrent;
}
World* World::currentOrNull() { return gCurrent; }

Object& World::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<Object>(*this, std::move(name)));
    Object& o = *objects_.back();
    if (parent) o.transform_.setParent(parent, false);
    return o;
}

Object* World::instantiate(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent) {
    auto it = templateTable().find(templateName);
    if (it == templateTable().end()) {
        log::message("Unknown template '" + std::string(templateName) + "'");
        return nullptr;
    }
    Object& root = it->second(*this);
    if (parent) root.transform_.setParent(parent, false);
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    flush();
    return &root;
}

void World::destroy(Object& o, float delay) {
    if (o.destroying_) return;
    if (delay > 0) {
        pendingDestroy_.push_back({Ref<Object>(o), time_ + delay});
        return;
    }
    std::vector<Object*> stack{&o};
    while (!stack.empty()) {
        Object* x = stack.back();
        stack.pop_back();
        x->destroying_ = true;
        for (Transform* c : x->transform_.children_) stack.push_back(&c->object());
    }
    pendingDestroy_.push_back({Ref<Object>(o), -1});
    if (!inFrame_ && flushDepth_ == 0 && !sweeping_) sweep();
}

void World::destroy(Component& c) {
    pendingComponentDestroy_.push_back(Ref<Component>(c));
    if (!inFrame_ && flushDepth_ == 0 && !sweeping_) sweep();
}

void World::destroyComponentNow(Component& c) {
    Object& o = c.object();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->onDisable();
        }
        if (b->awoken_) b->onDestroy();
        stopRoutinesOf(*b);
        cancelSchedule(*b, {});
        std::erase(behaviours_, b);
        unlistBehaviour(*b);
    }
    std::erase_if(o.components_, [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::dontDestroyOnLoad(Object& o) {
    Object* root = &o;
    while (root->transform_.parent_) root = &root->transform_.parent_->object();
    root->surviveLoads_ = true;
}

Object* World::find(std::string_view name) const {
    for (auto& o : objects_)
        if (o->name_ == name && !o->destroying_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}
Object* World::findWithTag(std::string_view tag) const {
    for (auto& o : objects_)
        if (o->tag_ == tag && !o->destroying_ && o->activeInHierarchy()) return o.get();
    return nullptr;
}
std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : objects_)
        if (o->tag_ == tag && !o->destroying_ && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

void World::loadScene(std::string name) {
    pendingScene_ = std::move(name);
    // Outside a frame and outside creation hooks it happens at once; otherwise when they are done.
    if (!inFrame_ && flushDepth_ == 0) loadPendingScenes();
}

void World::loadPendingScenes() {
    while (!pendingScene_.empty()) {
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        doLoadScene(name);
    }
}

void World::doLoadScene(const std::string& name) {
    auto it = sceneTable().find(name);
    if (it == sceneTable().end()) {
        log::message("Unknown scene '" + name + "'");
        return;
    }
    for (auto& s : systems_) s->sceneUnloading();
    std::vector<Object*> roots;
    for (auto& o : objects_)
        if (!o->transform_.parent_ && !o->surviveLoads_ && !o->destroying_) roots.push_back(o.get());
    bool wasInFrame = inFrame_;
    inFrame_ = true;  // batch the destruction into one sweep
    for (Object* r : roots) destroy(*r);
    inFrame_ = wasInFrame;
    for (auto& e : pendingDestroy_) e.second = -1;  // delayed destroys of the old scene happen now
    sweep();
    sceneName_ = name;
    it->second(*this);
    flush();
}

float World::randomRange(float lo, float hi) {
    // [lo, hi]: the upper end is reachable, as callers of a range expect.
    std::uniform_real_distribution<float> d(lo, std::nextafter(hi, hi + 1.0f));
    return std::min(d(rng_), hi);
}
int World::randomRange(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hiExclusive - 1);
    return d(rng_);
}

void World::componentAttached(Component& c) { pendingAwake_.push_back(Ref<Component>(c)); }

void World::flush() {
    ++flushDepth_;
    while (!pendingAwake_.empty()) {
        auto batch = std::move(pendingAwake_);
        pendingAwake_.clear();
        for (auto& ref : batch) {
            Component* c = ref.get();
            if (!c) continue;
            auto* b = dynamic_cast<Behaviour*>(c);
            if (!b || b->awoken_) continue;
            Object& o = c->object();
            if (o.destroying_ || !o.activeInHierarchy()) continue;  // awakened when first activated
            registerAwoken(*b);
            b->awake();
            if (b->enabled_ && !b->enabledCalled_ && o.activeInHierarchy() && b->alive()) {
                b->enabledCalled_ = true;
                b->onEnable();
            }
        }
    }
    --flushDepth_;
    // Destroy requests made by creation hooks outside a frame take effect once they have all run.
    if (!inFrame_ && flushDepth_ == 0) {
        if (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) sweep();
        loadPendingScenes();
    }
}

void World::enableTree(Object& o) {
    if (!o.active_) return;
    // Components added during these hooks are handled by the next flush.
    size_t n = o.components_.size();
    for (size_t i = 0; i < n && i < o.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(o.components_[i].get());
        if (!b) continue;
        if (!b->awoken_) {
            registerAwoken(*b);
            b->awake();
        }
        if (b->enabled_ && !b->enabledCalled_ && o.activeInHierarchy()) {
            b->enabledCalled_ = true;
            b->onEnable();
        }
    }
    auto children = o.transform_.children_;
    for (Transform* c : children) enableTree(c->object());
}

void World::disableTree(Object& o) {
    for (auto& c : o.components_) {
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b) continue;
        if (b->enabledCalled_) {
            b->enabledCalled_ = false;
            b->onDisable();
        }
        stopRoutinesOf(*b);
    }
    auto children = o.transform_.children_;
    for (Transform* c : children)
        if (c->object().active_) disableTree(c->object());
}

void World::activeChanged(Object& o, bool nowActive) {
    if (o.destroying_) return;
    if (nowActive)
        enableTree(o);
    else
        disableTree(o);
}

void World::behaviourEnabledChanged(Behaviour& b, bool on) {
    if (!b.awoken_ || !b.object().activeInHierarchy() || b.object().destroying_) return;
    if (on && !b.enabledCalled_) {
        b.enabledCalled_ = true;
        b.onEnable();
    } else if (!on && b.enabledCalled_) {
        b.enabledCalled_ = false;
        b.onDisable();
    }
}

uint64_t World::addRoutine(Behaviour& owner, Routine::Handle h) {
    auto e = std::make_unique<RoutineEntry>();
    e->id = nextRoutineId_++;
    e->owner = Ref<Behaviour>(owner);
    e->ownerRaw = &owner;
    e->h = h;
    e->startedFrame = frame_;
    uint64_t id = e->id;
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    // Run to the first wait now, as a call would.
    h.resume();
    if (h.done()) raw->finished = true;
    return id;
}

void World::stopRoutine(uint64_t id) {
    for (auto& r : routines_)
        if (r->id == id) r->finished = true;
}

void World::stopRoutinesOf(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r->ownerRaw == &owner) r->finished = true;
}

void World::runRoutines() {
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry* r = routines_[i].get();
        if (r->finished) continue;
        Behaviour* b = r->owner.get();
        if (!b || b->object().destroying_ || !b->object().activeInHierarchy()) {
            r->finished = true;
            continue;
        }
        auto& p = r->h.promise();
        // Every wait, even of 0 s, lasts at least until the next frame.
        bool due = frame_ > r->startedFrame && (p.waitFrame || time_ + 1e-6 >= p.resumeAt);
        if (!due) continue;
        p.waitFrame = false;
        r->startedFrame = frame_;
        r->h.resume();
        if (r->h.done()) r->finished = true;
    }
    std::erase_if(routines_, [](const std::unique_ptr<RoutineEntry>& r) {
        if (!r->finished) return false;
        r->h.destroy();
        return true;
    });
}

void World::schedule(Behaviour& owner, std::string_view method, float delay) {
    static uint64_t seq = 0;
    scheduled_.push_back({Ref<Behaviour>(owner), &owner, std::string(method), time_ + std::max(0.0f, delay), ++seq});
}

void World::cancelSchedule(const Behaviour& owner, std::string_view method) {
    for (auto& s : scheduled_)
        if (s.ownerRaw == &owner && (method.empty() || s.method == method)) s.cancelled = true;
}

bool World::isScheduled(const Behaviour& owner, std::string_view method) const {
    for (auto& s : scheduled_)
        if (!s.cancelled && s.ownerRaw == &owner && (method.empty() || s.method == method) && s.owner) return true;
    return false;
}

void World::runScheduled() {
    // Calls due this frame run in the order they were scheduled; calls they schedule wait for later.
    std::vector<ScheduledCall> due;
    for (auto& s : scheduled_)
        if (!s.cancelled && time_ + 1e-6 >= s.at) {
            due.push_back(s);
            s.cancelled = true;
        }
    std::erase_if(scheduled_, [](const ScheduledCall& s) { return s.cancelled || !s.owner; });
    std::sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.at != b.at ? a.at < b.at : a.seq < b.seq; });
    for (auto& s : due) {
        Behaviour* b = s.owner.get();
        if (!b || b->object().destroying_) continue;
        if (!b->callMethod(s.method))
            log::message("Scheduled call: '" + s.method + "' is not a method of '" + b->object().name() + "'");
    }
}

// ---------------------------------------------------------------------------------------------
// Behaviour lists: every awoken behaviour is on behaviours_, on unstarted_ until its start() has run,
// and on the list of each per-frame hook it asks for, all in awake order.

namespace {
constexpr uint8_t kListedHooks[] = {Behaviour::kUpdate, Behaviour::kFixedUpdate, Behaviour::kLateUpdate,
                                    Behaviour::kGui};
}

World::HookList& World::hookList(uint8_t hook) {
    switch (hook) {
        case Behaviour::kUpdate:
            return hookLists_[0];
        case Behaviour::kFixedUpdate:
            return hookLists_[1];
        case Behaviour::kLateUpdate:
            return hookLists_[2];
        default:
            break;
    }
    assert(hook == Behaviour::kGui && "one hook per list");
    return hookLists_[3];
}

void World::registerAwoken(Behaviour& b) {
    b.awoken_ = true;
    b.awakeOrder_ = ++awakeCount_;
    behaviours_.push_back(&b);
    unstarted_.push_back(&b);
    for (uint8_t hook : kListedHooks)
        if (b.hooks_ & hook) {
            hookList(hook).items.push_back(&b);
            b.listed_ |= hook;
        }
}

void World::behaviourHooksGained(Behaviour& b) {
    for (uint8_t hook : kListedHooks) {
        if (!(b.hooks_ & hook) || (b.listed_ & hook)) continue;
        HookList& list = hookList(hook);
        auto at = std::upper_bound(list.items.begin(), list.items.end(), b.awakeOrder_,
                                   [](uint64_t order, const Behaviour* x) { return order < x->awakeOrder_; });
        if (at != list.items.end()) ++list.inserts;
        list.items.insert(at, &b);
        b.listed_ |= hook;
    }
}

void World::unlistBehaviour(Behaviour& b) {
    for (uint8_t hook : kListedHooks)
        if (b.listed_ & hook) std::erase(hookList(hook).items, &b);
    b.listed_ = 0;
    if (!b.started_) std::erase(unstarted_, &b);
}

void World::pruneLists() {
    // After a sweep: the destroyed go, and so do listings of hooks that were dropped since.
    for (uint8_t hook : kListedHooks)
        std::erase_if(hookList(hook).items, [hook](Behaviour* b) {
            if (!b->object().destroyed_ && (b->hooks_ & hook)) return false;
            b->listed_ &= static_cast<uint8_t>(~hook);
            return true;
        });
    std::erase_if(unstarted_, [](Behaviour* b) { return b->object().destroyed_; });
}

void World::forEachBehaviour(uint8_t hook, void (Behaviour::*fn)()) {
    HookList& list = hookList(hook);
    // Those awoken during the pass are not started yet, so they wait for the next one, as before.
    uint64_t inserts = list.inserts;
    for (size_t i = 0; i < list.items.size(); ++i) {
        Behaviour* b = list.items[i];
        // No alive() check: a behaviour is marked dead only in the sweep that takes it off the lists, and
        // its object is marked destroying before that (reading the token would cost a cache miss each).
        if (!(b->hooks_ & hook) || !b->started_ || !b->enabled_) continue;
        assert(b->alive());
        Object& o = b->object();
        if (o.destroying_ || !o.activeInHierarchy()) continue;
        (b->*fn)();
        if (list.inserts != inserts) {
            // Someone gained this hook during the call and went in before the end: go on after b.
            inserts = list.inserts;
            auto after = std::upper_bound(list.items.begin(), list.items.end(), b->awakeOrder_,
                                          [](uint64_t order, const Behaviour* x) { return order < x->awakeOrder_; });
            i = static_cast<size_t>(after - list.items.begin()) - 1;
        }
    }
}

void World::runStarts() {
    // In awake order, as a walk over every behaviour would: those awoken by a start() wait for the next
    // call. Ones not ready (disabled, inactive) keep their place.
    const size_t n = unstarted_.size();
    size_t kept = 0;
    for (size_t i = 0; i < n; ++i) {
        Behaviour* b = unstarted_[i];
        if (b->started_) continue;
        if (!b->enabled_ || !b->alive() || b->object().destroying_ || !b->object().activeInHierarchy()) {
            unstarted_[kept++] = b;
            continue;
        }
        b->started_ = true;
        b->start();
    }
    unstarted_.erase(unstarted_.begin() + static_cast<std::ptrdiff_t>(kept),
                     unstarted_.begin() + static_cast<std::ptrdiff_t>(n));
    flush();
}

void World::sweep() {
    if (sweeping_) return;  // a destroy requested by onDestroy joins the running sweep
    sweeping_ = true;
    bool any = false;
    bool progressed = true;
    while (progressed) {
        progressed = false;
        for (size_t i = 0; i < pendingDestroy_.size(); ++i) {
            Object* o = pendingDestroy_[i].first.get();
            double at = pendingDestroy_[i].second;
            if (!o || o->destroyed_) continue;
            if (at >= 0 && time_ + 1e-6 < at) continue;
            pendingDestroy_[i].first.reset();
            destroyNow(*o);
            any = progressed = true;
        }
        for (size_t i = 0; i < pendingComponentDestroy_.size(); ++i)
            if (Component* c = pendingComponentDestroy_[i].get()) {
                pendingComponentDestroy_[i].reset();
                destroyComponentNow(*c);
                any = progressed = true;
            }
        std::erase_if(pendingDestroy_, [](auto& e) { return !e.first || e.first->destroyed_; });
        pendingComponentDestroy_.clear();
    }
    sweeping_ = false;
    if (!any) return;
    // One pass over the lists however many objects went: tearing down a big scene stays linear.
    std::erase_if(behaviours_, [](Behaviour* b) { return b->object().destroyed_; });
    pruneLists();
    for (auto& o : objects_)
        if (o->destroyed_) {
            o->transform_.children_.clear();
            o->components_.clear();
        }
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
}

void World::destroyNow(Object& root) {
    // Gather the tree parent first; disable, then destroy, then free children before parents. Objects
    // stay allocated (marked dead) until the sweep ends, so hooks that run meanwhile read empty Refs
    // instead of freed memory.
    std::vector<Object*> tree{&root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform_.children_) tree.push_back(&c->object());
    for (Object* o : tree) o->destroying_ = o->destroyed_ = true;
    for (Object* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get()); b && b->enabledCalled_) {
                b->enabledCalled_ = false;
                b->onDisable();
            }
    for (Object* o : tree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get())) {
                if (b->awoken_ && !b->destroyCalled_) {
                    b->destroyCalled_ = true;
                    b->onDestroy();
                }
                stopRoutinesOf(*b);
                cancelSchedule(*b, {});
            }
    for (Object* o : tree)
        for (auto& s : systems_) s->objectDestroyed(*o);
    if (root.transform_.parent_) std::erase(root.transform_.parent_->children_, &root.transform_);
    root.transform_.parent_ = nullptr;
    // Refs read empty from here on; the memory goes once the sweep is over (see sweep()).
    for (Object* o : tree) {
        for (auto& c : o->components_) c->markDead();
        o->markDead();
    }
}

void World::clear() {
    bool wasInFrame = inFrame_;
    inFrame_ = true;
    for (auto& o : objects_)
        if (!o->transform_.parent_ && !o->destroying_) destroy(*o);
    inFrame_ = wasInFrame;
    for (auto& e : pendingDestroy_) e.second = -1;
    sweep();
    objects_.clear();
    behaviours_.clear();
    for (HookList& l : hookLists_) l.items.clear();
    unstarted_.clear();
    scheduled_.clear();
    pendingAwake_.clear();
}

void World::appPause(bool paused) {
    // Treated as a frame phase: destroys requested by the hooks wait until the walk is over.
    bool was = inFrame_;
    inFrame_ = true;
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (behaviours_[i]->alive() && behaviours_[i]->isActiveAndEnabled()) behaviours_[i]->onAppPause(paused);
    inFrame_ = was;
    if (!inFrame_) {
        flush();
        sweep();
        loadPendingScenes();
    }
}

void World::drawGui() {
    bool was = inFrame_;
    inFrame_ = true;
    forEachBehaviour(Behaviour::kGui, &Behaviour::onGui);
    inFrame_ = was;
    if (!inFrame_) {
        flush();
        sweep();
        loadPendingScenes();
    }
}

void World::step(float frameSeconds) {
    World* prev = gCurrent;
    gCurrent = this;
    inFrame_ = true;
    ++frame_;
    frameDt_ = frameSeconds * timeScale_;
    smoothDt_ += (frameDt_ - smoothDt_) * 0.2f;
    time_ += frameDt_;
    flush();

    // 1. Physics at the fixed step.
    accumulator_ += frameDt_;
    while (accumulator_ + 1e-7 >= fixedDt_) {
        accumulator_ -= fixedDt_;
        fixedTime_ += fixedDt_;
        runStarts();
        inFixed_ = true;
        forEachBehaviour(Behaviour::kFixedUpdate, &Behaviour::fixedUpdate);
        flush();
        for (auto& s : systems_) s->fixedStep(fixedDt_);
        flush();
        inFixed_ = false;
    }
    // 2. Frame callbacks.
    runStarts();
    forEachBehaviour(Behaviour::kUpdate, &Behaviour::update);
    flush();
    // 3. Routines and scheduled calls.
    runRoutines();
    runScheduled();
    flush();
    // 4-5. Animation, tweens.
    for (auto& s : systems_) s->animate(frameDt_);
    flush();
    for (auto& s : systems_) s->tween(frameDt_);
    flush();
    // 6. Late work.
    forEachBehaviour(Behaviour::kLateUpdate, &Behaviour::lateUpdate);
    flush();
    // 7. End of frame.
    inFrame_ = false;
    sweep();
    loadPendingScenes();
    gCurrent = prev ? prev : this;  // the latest world stays current for static helpers
}

void World::stepSeconds(float seconds, float frameSeconds) {
    int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) step(frameSeconds);
}

}  // namespace ff
