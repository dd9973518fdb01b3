// WorldImpl: objects, scenes and templates, creation and destruction, the frame.
#include <algorithm>
#include <cassert>
#include <map>

#include "engine/runtime/WorldImpl.h"
#include "platform/log.h"

namespace ff {

namespace {
// Held inside a function so the table is built on first use: a registration made during static
// initialisation works whatever order the files are initialised in. The transparent comparator
// allows lookup by string_view without building a string.
std::map<std::string, SceneBuilder, std::less<>>& sceneTable() {
    static std::map<std::string, SceneBuilder, std::less<>> t;
    return t;
}
std::map<std::string, TemplateBuilder, std::less<>>& templateTable() {
    static std::map<std::string, TemplateBuilder, std::less<>> t;
    return t;
}
}  // namespace

// Registering a name again replaces the earlier builder.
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
// Objects and scenes

Object& WorldImpl::createObject(std::string name, Transform* parent) {
    // Objects are allocated one by one, so references to them stay valid while objects_ grows.
    objects_.push_back(std::make_unique<Object>(self_, std::move(name)));
    Object& o = *objects_.back();
    if (parent) o.transform_.setParent(parent, false);
    return o;
}

Object* WorldImpl::instantiate(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent) {
    auto it = templateTable().find(templateName);
    if (it == templateTable().end()) {
        log::message("Unknown template '" + std::string(templateName) + "'");
        return nullptr;
    }
    Object& root = it->second(self_);
    // The parent must be set first, because setPosition and setRotation convert world values into
    // the parent's space. The flush comes last, so awake hooks see the object in its final place.
    if (parent) root.transform_.setParent(parent, false);
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    flush();
    return &root;
}

// Nothing is freed directly here. A delayed request only records its due time (delay 2 at time 10
// is due at 12) and leaves the object fully alive. An immediate one marks the whole subtree as
// destroying but queues just its root, with -1 for "due now". The sweep runs at once only outside
// frames, flushes and other sweeps; otherwise it comes when those end.
void WorldImpl::destroy(Object& o, float delay) {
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

void WorldImpl::destroy(Component& c) {
    pendingComponentDestroy_.push_back(Ref<Component>(c));
    if (!inFrame_ && flushDepth_ == 0 && !sweeping_) sweep();
}

// onDisable runs only if onEnable did, and onDestroy only if awake did. The behaviour must leave
// the lists before the last line frees it, since behaviours_ holds plain pointers.
void WorldImpl::destroyComponentNow(Component& c) {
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

// The flag goes on the root because doLoadScene looks only at roots; set on a child, it would not
// keep the tree.
void WorldImpl::dontDestroyOnLoad(Object& o) {
    Object* root = &o;
    while (root->transform_.parent_) root = &root->transform_.parent_->object();
    root->surviveLoads_ = true;
}

void WorldImpl::loadScene(std::string name) {
    // There is one slot, so of several requests made before the load happens, the last one wins.
    pendingScene_ = std::move(name);
    // Outside a frame and outside creation hooks it happens at once; otherwise when they are done.
    if (!inFrame_ && flushDepth_ == 0) loadPendingScenes();
}

void WorldImpl::loadPendingScenes() {
    while (!pendingScene_.empty()) {
        // Taken out of the slot before loading, so a request made during the load is not wiped
        // afterwards. The explicit clear is needed because a moved-from string has no guaranteed
        // content.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        doLoadScene(name);
    }
}

// An unknown name is only logged and the present scene stays. Otherwise the systems are told
// first, while the old objects still exist, then the old roots are destroyed and the new scene is
// built and awakened. sceneName_ changes after the sweep, so onDestroy hooks still read the old
// name and the builder reads the new one.
void WorldImpl::doLoadScene(const std::string& name) {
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
    it->second(self_);
    flush();
}

void WorldImpl::componentAttached(Component& c) { pendingAwake_.push_back(Ref<Component>(c)); }

// Awakens queued behaviours in the order they were attached. Components attached by the hooks land
// in a fresh queue and get their turn in the next round, until none are left. flushDepth_ counts
// nested calls, for example an awake that instantiates a template, so only the outermost flush
// goes on to sweep and load scenes.
void WorldImpl::flush() {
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
            // Checked again because awake may have disabled, deactivated or destroyed the
            // behaviour. enabledCalled_ records that onEnable has run, so it is not called twice
            // and onDisable can be paired with it.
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

void WorldImpl::enableTree(Object& o) {
    // An object switched off itself keeps its whole subtree off, even when its parents become
    // active.
    if (!o.active_) return;
    // Components added during these hooks are handled by the next flush.
    size_t n = o.components_.size();
    // The size is tested again on each turn because a hook may remove components.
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
    // Walks a copy, since a hook may reparent or reorder the children.
    auto children = o.transform_.children_;
    for (Transform* c : children) enableTree(c->object());
}

// Routines are stopped even for behaviours that were not enabled, and they do not resume on
// reactivation. Disabling a single behaviour through behaviourEnabledChanged does not stop its
// routines. Scheduled calls are not cancelled in either case.
void WorldImpl::disableTree(Object& o) {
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

void WorldImpl::activeChanged(Object& o, bool nowActive) {
    // Dying objects get their onDisable from destroyNow instead.
    if (o.destroying_) return;
    if (nowActive)
        enableTree(o);
    else
        disableTree(o);
}

void WorldImpl::behaviourEnabledChanged(Behaviour& b, bool on) {
    // Before awake, or while the object is inactive, only the flag counts; flush or enableTree
    // reads it later.
    if (!b.awoken_ || !b.object().activeInHierarchy() || b.object().destroying_) return;
    if (on && !b.enabledCalled_) {
        // Set before the hook runs, so an onEnable that disables its own behaviour still gets the
        // matching onDisable.
        b.enabledCalled_ = true;
        b.onEnable();
    } else if (!on && b.enabledCalled_) {
        b.enabledCalled_ = false;
        b.onDisable();
    }
}

// Carries out the queued destroys in two stages: first the hooks, repeated until a pass finds
// nothing due, then the freeing of memory. Hooks may queue more work while the loops run, so these
// go by index and read the size anew each turn; an iterator could be left dangling when the vector
// grows.
void WorldImpl::sweep() {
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
            // Not due yet, so the entry stays for a later sweep. The small margin keeps rounding
            // in the summed time from costing an extra frame.
            if (at >= 0 && time_ + 1e-6 < at) continue;
            // Cleared before the hooks run, so the entry cannot be handled a second time.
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

void WorldImpl::destroyNow(Object& root) {
    // Gather the tree parent first; disable, then destroy, then free children before parents. Objects
    // stay allocated (marked dead) until the sweep ends, so hooks that run meanwhile read empty Refs
    // instead of freed memory.
    std::vector<Object*> tree{&root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* c : tree[i]->transform_.children_) tree.push_back(&c->object());
    // Marked before any hook runs, so a hook that destroys something in this tree again returns
    // early, and activeChanged leaves the tree alone.
    for (Object* o : tree) o->destroying_ = o->destroyed_ = true;
    // The whole tree gets onDisable before any part of it gets onDestroy, so no onDestroy runs
    // while another behaviour in the tree still counts as enabled.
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
    // Only the root is unlinked from a living parent; links inside the tree stay until the sweep
    // clears them.
    if (root.transform_.parent_) std::erase(root.transform_.parent_->children_, &root.transform_);
    root.transform_.parent_ = nullptr;
    // Refs read empty from here on; the memory goes once the sweep is over (see sweep()).
    for (Object* o : tree) {
        for (auto& c : o->components_) c->markDead();
        o->markDead();
    }
}

// Destroys everything, including objects kept across scene loads. Setting inFrame_ makes destroy()
// only queue; otherwise it would sweep at once and erase from objects_ in the middle of the loop
// over it.
void WorldImpl::clear() {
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

void WorldImpl::appPause(bool paused) {
    // Treated as a frame phase: destroys requested by the hooks wait until the walk is over.
    bool was = inFrame_;
    inFrame_ = true;
    // The count is fixed up front, so behaviours awakened by these hooks are not called in this
    // round.
    size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (behaviours_[i]->alive() && behaviours_[i]->isActiveAndEnabled()) behaviours_[i]->onAppPause(paused);
    inFrame_ = was;
    endPhase();
}

// The earlier flag is put back rather than cleared: when called from inside a frame, endPhase then
// does nothing and the frame's own end handles the requests.
void WorldImpl::drawGui() {
    bool was = inFrame_;
    inFrame_ = true;
    forEachBehaviour(Behaviour::kGui, &Behaviour::onGui);
    inFrame_ = was;
    endPhase();
}

void WorldImpl::step(float frameSeconds) {
    inFrame_ = true;
    ++frame_;
    unscaledDt_ = frameSeconds;
    frameDt_ = frameSeconds * timeScale_;
    // Moves a fifth of the way to the new value each frame: from 0.016, a frame of 0.036 gives
    // 0.020.
    smoothDt_ += (frameDt_ - smoothDt_) * 0.2f;
    time_ += frameDt_;
    // Awakens what was created since the last frame, after the clocks have moved, so awake hooks
    // read this frame's time.
    flush();

    // 1. Physics at the fixed step.
    accumulator_ += frameDt_;
    // A frame of 0.05 with a step of 0.02 runs two steps and carries 0.01 over to the next frame.
    // The tolerance keeps a step from slipping to the next frame through rounding. At a time scale
    // of 0 nothing is added, while the frame callbacks below still run with a zero delta.
    while (accumulator_ + 1e-7 >= fixedDt_) {
        accumulator_ -= fixedDt_;
        fixedTime_ += fixedDt_;
        // Repeated for each step, so behaviours awakened during the previous one are started
        // before their first fixedUpdate.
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
}

void WorldImpl::endPhase() {
    // Outside a frame, what the hooks asked for takes effect once the walk is over.
    if (inFrame_) return;
    flush();
    sweep();
    loadPendingScenes();
}

void WorldImpl::shutdown() {
    // Must come before the systems are dropped, because destroying objects calls objectDestroyed
    // on each of them.
    clear();
    for (auto& r : routines_)
        if (r->h) r->h.destroy();
    routines_.clear();
    physics_ = nullptr;  // from here on there is no physics
    // Marks the empty pointer as the settled answer, so that code running while the systems are
    // torn down does not look physics up again.
    physicsKnown_ = true;
    systems_.clear();
}

}  // namespace ff
