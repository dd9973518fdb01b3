// World's public calls, and the parts of Component, Behaviour and Object that reach into the world.
#include <cassert>

#include "engine/runtime/WorldImpl.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace ff {

namespace {
// The world behind World::current(), which WaitSeconds relies on. The constructor sets it, and
// step() sets it again while it runs.
World* gCurrent = nullptr;
// Shared by all worlds and only ever raised, so a reader that kept an older count can tell that
// some layer has changed since.
uint64_t gLayerEdits = 0;
}  // namespace

uint64_t WorldImpl::layerEdits() { return gLayerEdits; }

// ---------------------------------------------------------------------------------------------
// Component, Behaviour, Object

Transform& Component::transform() const { return object_->transform(); }
World& Component::world() const { return object_->world(); }

bool Behaviour::isActiveAndEnabled() const { return enabled_ && object().activeInHierarchy(); }

void Behaviour::hooksGained() { WorldImpl::of(world()).behaviourHooksGained(*this); }

// The flag changes before WorldImpl is told, so a hook run by that call already reads the new
// value.
void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    WorldImpl::of(world()).behaviourEnabledChanged(*this, on);
}

// Runs the first entry with this name. False means no entry matched and nothing was called.
bool Behaviour::callMethod(std::string_view name, int arg) {
    for (const NamedMethod& m : namedMethods())
        if (m.name == name) {
            m.fn(*this, arg);
            return true;
        }
    return false;
}

void Behaviour::invoke(std::string_view method, float delay) { WorldImpl::of(world()).schedule(*this, method, delay); }
void Behaviour::cancelInvoke(std::string_view method) { WorldImpl::of(world()).cancelSchedule(*this, method); }
void Behaviour::cancelInvoke() { WorldImpl::of(world()).cancelSchedule(*this, {}); }
bool Behaviour::isInvoking(std::string_view method) const { return WorldImpl::of(world()).isScheduled(*this, method); }

// Takes the coroutine frame out of routine, so from here it must either go to the world or be
// destroyed, as the refusal branch does. A result of 0 means nothing was started. Only the
// object's state is checked: a disabled behaviour on an active object can still start one.
uint64_t Behaviour::startRoutine(Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    if (!object().activeInHierarchy() || object().isDestroying()) {
        log::message("Routine not started: object '" + object().name() + "' is inactive");
        h.destroy();
        return 0;
    }
    return WorldImpl::of(world()).addRoutine(*this, h);
}
void Behaviour::stopRoutine(uint64_t id) { WorldImpl::of(world()).stopRoutine(id); }
void Behaviour::stopAllRoutines() { WorldImpl::of(world()).stopRoutinesOf(*this); }

Object::Object(World& world, std::string name) : world_(&world), transform_(*this), name_(std::move(name)) {}

Object::~Object() {
    // Marked dead before the components go, so their destructors find Refs to this object empty.
    // The name and transform still exist at that point.
    markDead();
    components_.clear();
}

void Object::setLayer(int l) {
    if (l == layer_) return;
    layer_ = l;
    ++gLayerEdits;
}

bool Object::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent_)
        if (!t->owner_->active_) return false;
    return true;
}

// Compares the effective state before and after. Under an inactive parent only active_ changes and
// no hook runs; the new value counts once the parent is activated.
void Object::setActive(bool on) {
    if (active_ == on) return;
    bool was = activeInHierarchy();
    active_ = on;
    bool now = activeInHierarchy();
    if (was != now) WorldImpl::of(*world_).activeChanged(*this, now);
}

// The owner is set before WorldImpl hears of the component, since its hooks reach the object
// through it. No hook runs here: awake waits for the next flush. The reference stays valid after
// the move because only the pointer changes hands.
void Object::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    WorldImpl::of(*world_).componentAttached(ref);
}

// Rethrows the exception in flight to learn its type. Because this returns normally, the coroutine
// goes on to its final suspend point: a routine that throws ends there, and the frame carries on.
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
    // Counted in scaled world time: at time 10, a wait of 2 is due at 12, which takes longer in
    // real time when the time scale is below 1.
    h.promise().resumeAt = World::current().time() + seconds;
}

// ---------------------------------------------------------------------------------------------
// World

World::World() : impl_(std::make_unique<WorldImpl>(*this)) {
    impl_->previousCurrent_ = gCurrent;
    // Made current before the systems are installed, so their setup can already use
    // World::current(). The world it displaces was saved just above for the destructor to put
    // back.
    gCurrent = this;
    installEngineSystems(*this);
}

World::~World() {
    // Torn down while the impl is still reachable: onDestroy hooks and systems may call back in.
    impl_->shutdown();
    if (gCurrent == this) gCurrent = impl_->previousCurrent_;
}

World& World::current() {
    assert(gCurrent && "no world");
    return *gCurrent;
}
World* World::currentOrNull() { return gCurrent; }

Object& World::createObject(std::string name, Transform* parent) {
    return impl_->createObject(std::move(name), parent);
}
Object* World::instantiate(std::string_view templateName, Vec3 position, Quat rotation, Transform* parent) {
    return impl_->instantiate(templateName, position, rotation, parent);
}
void World::destroy(Object& o, float delaySeconds) { impl_->destroy(o, delaySeconds); }
void World::destroy(Component& c) { impl_->destroy(c); }
void World::dontDestroyOnLoad(Object& o) { impl_->dontDestroyOnLoad(o); }
Object* World::find(std::string_view name) const {
    return impl_->findFirst([name](const Object& o) { return o.name() == name; });
}
Object* World::findWithTag(std::string_view tag) const {
    return impl_->findFirst([tag](const Object& o) { return o.tag() == tag; });
}
// Inactive objects and those already marked for destruction are left out, even though they are
// still in objects_.
std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (auto& o : impl_->objects_)
        if (o->tag() == tag && !o->isDestroying() && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}
const std::vector<std::unique_ptr<Object>>& World::objects() const { return impl_->objects_; }

void World::loadScene(std::string name) { impl_->loadScene(std::move(name)); }
const std::string& World::sceneName() const { return impl_->sceneName_; }
bool World::hasPendingSceneLoad() const { return !impl_->pendingScene_.empty(); }

double World::time() const { return impl_->time_; }
// The same call suits both kinds of hook: inside a fixed step it gives the fixed step, elsewhere
// the scaled frame time.
float World::deltaTime() const { return impl_->inFixed_ ? impl_->fixedDt_ : impl_->frameDt_; }
float World::smoothDeltaTime() const { return impl_->smoothDt_; }
float World::fixedDeltaTime() const { return impl_->fixedDt_; }
// The share of a fixed step that is still waiting in the accumulator: 0.005 left over at a step of
// 0.02 gives 0.25.
float World::physicsAlpha() const {
    return impl_->fixedDt_ > 0 ? static_cast<float>(impl_->accumulator_ / impl_->fixedDt_) : 0.0f;
}
uint64_t World::frameCount() const { return impl_->frame_; }
float World::timeScale() const { return impl_->timeScale_; }
void World::setTimeScale(float s) { impl_->timeScale_ = s; }
float World::unscaledDeltaTime() const { return impl_->unscaledDt_; }

void World::seed(uint64_t s) { impl_->rng_.seed(s); }
float World::randomRange(float lo, float hi) {
    // [lo, hi]: the upper end is reachable, as callers of a range expect.
    std::uniform_real_distribution<float> d(lo, std::nextafter(hi, hi + 1.0f));
    // The distribution excludes its upper bound, which is why that bound lies one float above hi.
    // The min catches a draw that lands on it through rounding.
    return std::min(d(impl_->rng_), hi);
}
// The upper end is excluded: (0, 3) gives 0, 1 or 2. An empty range returns lo without drawing, so
// it does not advance the random sequence.
int World::randomRange(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    std::uniform_int_distribution<int> d(lo, hiExclusive - 1);
    return d(impl_->rng_);
}
std::mt19937_64& World::rng() { return impl_->rng_; }

void World::step(float frameSeconds) {
    World* prev = gCurrent;
    gCurrent = this;
    impl_->step(frameSeconds);
    gCurrent = prev ? prev : this;  // the latest world stays current for static helpers
}

void World::stepSeconds(float seconds, float frameSeconds) {
    int frames = static_cast<int>(seconds / frameSeconds + 0.5f);
    for (int i = 0; i < frames; ++i) step(frameSeconds);
}

void World::flush() { impl_->flush(); }
void World::clear() { impl_->clear(); }
void World::appPause(bool paused) { impl_->appPause(paused); }
void World::drawGui() { impl_->drawGui(); }

const std::vector<std::unique_ptr<WorldSystem>>& World::systemList() const { return impl_->systems_; }
void World::adoptSystem(std::unique_ptr<WorldSystem> s) {
    impl_->systems_.push_back(std::move(s));
    // The remembered physics lookup may no longer hold once a system is added, so it has to be
    // made again.
    impl_->physicsKnown_ = false;
}

}  // namespace ff
