// Scene runtime: objects, transforms, components and behaviours, checked references, timed routines,
// scheduled calls, templates and scenes by name.
//
// Calling context: everything here is main-thread only.
//
// One frame (World::step), in this order:
//   1. physics: as many fixed 0.02 s steps as the elapsed time asks; each is fixedUpdate() on every
//      behaviour, the solver, then the buffered trigger/collision callbacks of that step;
//   2. start() for behaviours that have not had their first frame, then update();
//   3. timed routines and scheduled calls that are due;
//   4. animation (fires animation events), 5. tweens, 6. lateUpdate() (camera);
//   7. end of frame: destruction and a requested scene load take effect.
// Drawing happens outside the world, after step() returns.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/types.h"

namespace ff {

class Object;
class Component;
class Behaviour;
class Transform;
class World;
class Collider2D;
struct Collision2D;

// ---------------------------------------------------------------------------------------------
// Checked references. Every pointer kept across frames is a Ref: it reads as empty once its target is
// destroyed, so a stale reference can never be dereferenced.

struct LifeToken {
    bool alive = true;
};

class Trackable {
public:
    Trackable() : life_(std::make_shared<LifeToken>()) {}
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { life_->alive = false; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    bool alive() const { return life_->alive; }

protected:
    void markDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = p->lifeToken();
    }
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : life_(o.token()), ptr_(o.get()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    const std::shared_ptr<LifeToken>& token() const { return life_; }

private:
    std::shared_ptr<LifeToken> life_;
    T* ptr_ = nullptr;
};

// ---------------------------------------------------------------------------------------------
// Transform: local position, rotation and scale relative to the parent; world values are derived.

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(Object& owner) : owner_(&owner) {}

    Object& object() const { return *owner_; }

    Vec3 localPosition() const { return localPos_; }
    void setLocalPosition(Vec3 p) {
        localPos_ = p;
        touch();
    }
    Quat localRotation() const { return localRot_; }
    void setLocalRotation(Quat q) {
        localRot_ = q;
        touch();
    }
    Vec3 localEulerAngles() const { return localRot_.euler(); }
    void setLocalEulerAngles(Vec3 deg) { setLocalRotation(Quat::fromEuler(deg)); }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        touch();
    }

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().euler(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::fromEuler(deg)); }
    Vec3 lossyScale() const;

    // Moves by delta; Space::World adds it to the world position, Space::Self rotates it first.
    void translate(Vec3 delta, Space space = Space::Self);
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 right() const { return rotation().rotate({1, 0, 0}); }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose (the usual case for re-parenting a character onto a lift).
    void setParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const { return children_.at(static_cast<size_t>(index)); }
    Transform* find(std::string_view childName) const;  // direct children only
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(1 << 30); }
    bool isChildOf(const Transform& ancestor) const;

    // Bumped on every change of this transform or of an ancestor's; physics uses it to see moves made by code.
    uint64_t version() const;
    // The newest change of this transform and of its ancestors strictly below `ancestor` (0 when this is
    // `ancestor`), or UINT64_MAX when `ancestor` is not up the tree. While it holds, this transform has
    // not moved relative to `ancestor`'s own frame (physics: a collider relative to its body).
    uint64_t versionBelow(const Transform& ancestor) const {
        uint64_t v = 0;
        for (const Transform* t = this; t; t = t->parent_) {
            if (t == &ancestor) return v;
            if (t->version_ > v) v = t->version_;
        }
        return UINT64_MAX;
    }

private:
    friend class Object;
    friend class WorldImpl;
    void touch();

    // What the per-step walks read (activity up the tree, versions) comes first, next to the object's
    // flags: see Object.
    Object* owner_;
    Transform* parent_ = nullptr;
    uint64_t version_ = 0;
    Vec3 localPos_;
    Quat localRot_;
    Vec3 localScale_{1, 1, 1};
    std::vector<Transform*> children_;
};

// ---------------------------------------------------------------------------------------------
// Components and behaviours.

class Component : public Trackable {
public:
    ~Component() override = default;
    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;

private:
    friend class Object;
    friend class WorldImpl;
    Object* object_ = nullptr;
};

// Named methods: animation events and button bindings call a behaviour's method by its name.
// Each class lists its callable methods in one place with FF_METHODS.
using NamedMethodFn = void (*)(Behaviour&, int arg);
struct NamedMethod {
    std::string_view name;
    NamedMethodFn fn;
};

// The lifecycle hooks, in the order the runtime calls them for one behaviour:
//   awake()      once, when its object is first active in the hierarchy after creation (all fields set);
//   onEnable()   after awake and each time it becomes enabled and active again;
//   start()      once, before its first update(); other objects' awake() has run by then;
//   fixedUpdate() each physics step; update() each frame; lateUpdate() after animation and tweens;
//   trigger/collision callbacks after the physics step that produced them (they may create and destroy);
//   onDisable()  when disabled, deactivated or about to be destroyed (if it was enabled);
//   onDestroy()  once, at the end of the frame of the destroy request. The object must not be
//                touched through Refs afterwards: they read empty.
class Behaviour : public Component {
public:
    ~Behaviour() override = default;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void onTriggerExit2D(Collider2D& /*other*/) {}
    virtual void onCollisionEnter2D(const Collision2D& /*c*/) {}
    virtual void onCollisionExit2D(const Collision2D& /*c*/) {}
    // The one 3D trigger of the game (an enemy's body entering a 3D trigger volume). `other` is the object
    // that entered.
    virtual void onTriggerEnter3D(Object& /*other*/) {}
    virtual void onAppPause(bool /*paused*/) {}
    virtual void onGui() {}  // debug overlay drawing, once per drawn frame

    // Named methods (animation events, button bindings). Returns false when the class has no such method.
    virtual std::vector<NamedMethod> namedMethods() const { return {}; }
    bool callMethod(std::string_view name, int arg = 0);

    // Scheduled calls of this behaviour's own named methods. They end with the object.
    void invoke(std::string_view method, float delaySeconds);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;

    // Timed routines (see Routine below). They end when the object is deactivated or destroyed, or when
    // stopped. Starting runs the routine at once up to its first wait.
    uint64_t startRoutine(class Routine routine);
    void stopRoutine(uint64_t id);
    void stopAllRoutines();

    // Which per-frame hooks the runtime calls. Engine components clear the ones they do not need so that
    // thousands of colliders cost nothing per frame.
    enum Hooks : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kGui = 8, kAll = 15 };
    uint8_t hooks() const { return hooks_; }

protected:
    // May change at any time; a hook gained after awake() is called from the next pass that reaches it.
    void setHooks(uint8_t h) {
        hooks_ = h;
        if (awoken_ && (h & ~listed_)) hooksGained();
    }

private:
    friend class WorldImpl;
    friend class Object;
    void hooksGained();
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable has run and onDisable has not
    bool destroyCalled_ = false;
    uint8_t hooks_ = kAll;
    uint8_t listed_ = 0;       // the World's hook lists this behaviour is on (bits as Hooks)
    uint64_t awakeOrder_ = 0;  // 1, 2, ... in the order behaviours were awoken; the lists' sort key
};

#define FF_METHOD(Class, Name)                                                 \
    ::ff::NamedMethod {                                                        \
#Name, [](::ff::Behaviour & b, int) { static_cast<Class&>(b).Name(); } \
    }
#define FF_METHOD_INT(Class, Name)                                                \
    ::ff::NamedMethod {                                                           \
#Name, [](::ff::Behaviour & b, int a) { static_cast<Class&>(b).Name(a); } \
    }
#define FF_METHODS(...) \
    std::vector<::ff::NamedMethod> namedMethods() const override { return {__VA_ARGS__}; }

// ---------------------------------------------------------------------------------------------
// Objects.

// Cache-line aligned, with the world, layer, flags and the transform's parent and version in the first
// line: the frame's walks over thousands of objects (activity checks, physics syncs) read only those.
class alignas(64) Object : public Trackable {
public:
    Object(World& world, std::string name);
    ~Object() override;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool compareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool on);

    // Adds a component. On an object that is already live, its awake()/onEnable() run at the next
    // flush point (before the next callback phase), after the caller has set its fields.
    template <class T, class... A>
    T& add(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first. Inactive children are skipped unless includeInactive.
    template <class T>
    T* getInChildren(bool includeInactive = false) {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = get<T>()) return t;
        for (Transform* ch : transform_.children_)
            if (auto* t = ch->object().getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* getInParent() {
        for (Object* o = this; o; o = o->transform_.parent_ ? &o->transform_.parent_->object() : nullptr)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    bool isDestroying() const { return destroying_; }

private:
    friend class WorldImpl;
    friend class Transform;
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : getAll<T>()) out.push_back(t);
        for (Transform* ch : transform_.children_) ch->object().collectInChildren<T>(out, includeInactive);
    }
    void attach(std::unique_ptr<Component> c);

    World* world_;
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    bool destroyed_ = false;  // torn down; freed at the end of the sweep
    bool surviveLoads_ = false;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::vector<std::unique_ptr<Component>> components_;
};

// ---------------------------------------------------------------------------------------------
// Timed routines: C++20 coroutines. Inside a behaviour:
//     Routine delayforJump() { co_await wait(0.3f); ...; co_await nextFrame(); ... }
//     startRoutine(delayforJump());

class Routine {
public:
    struct promise_type {
        double resumeAt = 0;  // world time at which to resume
        bool waitFrame = false;
        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

private:
    Handle h_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitFrame = true; }
    void await_resume() const noexcept {}
};
inline WaitSeconds wait(float seconds) { return {seconds}; }
inline WaitFrame nextFrame() { return {}; }

// ---------------------------------------------------------------------------------------------
// Engine subsystems plug into the frame through this interface (physics, animation, tweens).

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void fixedStep(float /*dt*/) {}         // the solver; contacts are dispatched by the system
    virtual void animate(float /*dt*/) {}           // frame phase 4
    virtual void tween(float /*dt*/) {}             // frame phase 5
    virtual void objectDestroyed(Object& /*o*/) {}  // before its components are freed
    virtual void sceneUnloading() {}
};

// Scenes and templates are registered by name; content code calls these once at start-up.
using SceneBuilder = std::function<void(World&)>;
using TemplateBuilder = std::function<Object&(World&)>;
void registerScene(std::string name, SceneBuilder builder);
void registerTemplate(std::string name, TemplateBuilder builder);
bool sceneExists(std::string_view name);
std::vector<std::string> sceneNames();

// The world: every live object of the running program (or of one test). Its state and the frame's
// machinery live on the engine side.
class WorldImpl;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world being stepped; behaviours reach it this way from static helpers.
    static World& current();
    static World* currentOrNull();

    // --- objects
    Object& createObject(std::string name, Transform* parent = nullptr);
    // Builds a fresh copy of a template at a world position and rotation; its hooks have run on return.
    Object* instantiate(std::string_view templateName, Vec3 position, Quat rotation = {}, Transform* parent = nullptr);
    void destroy(Object& o, float delaySeconds = 0);
    void destroy(Component& c);
    void dontDestroyOnLoad(Object& o);
    Object* find(std::string_view name) const;  // first active object with that name
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    const std::vector<std::unique_ptr<Object>>& objects() const;
    template <class T>
    T* findObjectOfType() const {
        for (auto& o : objects())
            if (o->activeInHierarchy() && !o->isDestroying())
                if (auto* t = o->get<T>()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto& o : objects())
            if (o->activeInHierarchy() && !o->isDestroying())
                for (auto* t : o->getAll<T>()) out.push_back(t);
        return out;
    }

    // --- scenes
    // Takes effect at the end of the frame (or at once when no frame is running).
    void loadScene(std::string name);
    const std::string& sceneName() const;
    bool hasPendingSceneLoad() const;

    // --- time (seconds)
    double time() const;
    float deltaTime() const;  // the fixed step inside fixedUpdate(), the frame's otherwise
    float smoothDeltaTime() const;
    float fixedDeltaTime() const;
    // How far the frame has run into the next physics step, 0..1: drawing blends a body's last two
    // step poses by it so that 0.02 s steps inside 1/60 s frames do not judder.
    float physicsAlpha() const;
    uint64_t frameCount() const;
    float timeScale() const;
    void setTimeScale(float s);
    // The frame's length before the time scale: what a pause of the game's clock still counts in.
    float unscaledDeltaTime() const;

    // --- random: one seeded source for the whole game so runs replay exactly
    void seed(uint64_t s);
    float randomRange(float lo, float hi);  // [lo, hi]
    int randomRange(int lo, int hiExclusive);
    std::mt19937_64& rng();

    // --- the frame
    void step(float frameSeconds = 1.0f / 60.0f);
    void stepSeconds(float seconds, float frameSeconds = 1.0f / 60.0f);  // whole frames covering `seconds`
    // Runs pending creation hooks; the runtime calls it between phases, tests may call it.
    void flush();
    // Ends all objects, including survivors; used on shutdown and between tests.
    void clear();
    void appPause(bool paused);
    void drawGui();

    // --- systems
    template <class S>
    S* system() const {
        for (auto& s : systemList())
            if (auto* t = dynamic_cast<S*>(s.get())) return t;
        return nullptr;
    }
    template <class S>
    S& addSystem(std::unique_ptr<S> s) {
        S& ref = *s;
        adoptSystem(std::move(s));
        return ref;
    }

private:
    friend class WorldImpl;
    const std::vector<std::unique_ptr<WorldSystem>>& systemList() const;
    void adoptSystem(std::unique_ptr<WorldSystem> s);

    std::unique_ptr<WorldImpl> impl_;
};

// Installs the engine's systems (physics, animation, tweens) into a new world.
void installEngineSystems(World& world);

}  // namespace ff
