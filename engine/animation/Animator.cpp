// The animator: one running copy of a controller's state machine on an object. Parameters set before the
// controller is loaded (another behaviour's awake may run first) are kept and take effect at load.
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationController.h"
#include "engine/animation/AnimationSystem.h"
#include "platform/animation.h"
#include "platform/log.h"

namespace ff {

namespace {
// A frame longer than this many loops of a looping state fires the events of the last ones only, so one
// huge time step (a debugger pause) cannot stall the game in an event storm.
constexpr long long kMaxLoopsPerAdvance = 1000;
}  // namespace

// The running state: parameters, the playing state and its playhead.
struct Animator::Impl {
    explicit Impl(Animator& owner) : self(owner) {}
    void enter(int index);
    // Fires the events of the current state in (from, to]; false when an event changed the state or
    // destroyed the animator, so the rest of the advance must not run.
    bool fireEvents(double from, double to, bool fresh);
    void dispatch(const AnimationEvent& event);
    bool takeTransition();
    void warnOnce(std::string_view what, std::string_view name) const;

    Animator& self;
    std::shared_ptr<const AnimationController> controller;
    std::map<std::string, bool, std::less<>> bools;
    std::map<std::string, bool, std::less<>> triggers;
    std::map<std::string, float, std::less<>> floats;
    // The controller's declared parameters, by index, pointing into the maps above (nodes are stable).
    std::vector<bool*> boolSlots;
    std::vector<bool*> triggerSlots;
    std::string state;
    int stateIndex = -1;
    double time = 0;     // playhead in the state, seconds; held at the length by a state that ends
    double elapsed = 0;  // seconds since the state was entered
    bool fresh = false;  // entered since the last advance: events at time 0 are still due
    bool wasDisabled = false;
    uint64_t entries = 0;  // bumped on every state entry, so an advance sees an event's play()
};

// Advanced by the animation phase, not by the per-frame hooks.
Animator::Animator() : impl_(std::make_unique<Impl>(*this)) { setHooks(0); }
Animator::~Animator() = default;

const AnimationController* Animator::controller() const { return impl_->controller.get(); }

void Animator::awake() {
    Impl& d = *impl_;
    if (controllerName.empty())
        log::message("Animator on '" + object().name() + "' names no controller");
    else
        d.controller = loadAnimationController(controllerName);
    if (d.controller) {
        const AnimationController& c = *d.controller;
        d.boolSlots.clear();
        d.triggerSlots.clear();
        for (size_t i = 0; i < c.boolNames.size(); ++i)
            d.boolSlots.push_back(&d.bools.try_emplace(c.boolNames[i], c.boolDefaults[i]).first->second);
        for (const std::string& t : c.triggerNames)
            d.triggerSlots.push_back(&d.triggers.try_emplace(t, false).first->second);
        for (auto& [name, v] : d.bools)
            if (c.boolIndex(name) < 0) d.warnOnce("bool", name);
        for (auto& [name, v] : d.triggers)
            if (c.triggerIndex(name) < 0) d.warnOnce("trigger", name);
        int start = d.state.empty() ? -1 : c.indexOf(d.state);
        if (!d.state.empty() && start < 0) d.warnOnce("state", d.state);
        d.enter(start >= 0 ? start : c.defaultState);
    }
    if (auto* system = world().system<AnimationSystem>()) system->add(*this);
}

void Animator::onEnable() {
    if (impl_->wasDisabled && impl_->controller) impl_->enter(impl_->controller->defaultState);
    impl_->wasDisabled = false;
}

void Animator::onDisable() { impl_->wasDisabled = true; }

void Animator::onDestroy() {
    if (auto* system = world().system<AnimationSystem>()) system->remove(*this);
}

void Animator::Impl::warnOnce(std::string_view what, std::string_view name) const {
    if (!controller) return;
    std::string key = std::string(what) + ":" + std::string(name);
    if (!controller->warned.insert(key).second) return;
    std::string line = "Animator '" + controller->name + "' on '" + self.object().name() + "': ";
    if (what == "method")
        line += "event method '" + std::string(name) + "' is not a method of any behaviour on this object";
    else
        line += "no " + std::string(what) + " '" + std::string(name) + "'";
    log::message(line);
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto it = impl_->bools.find(name); it != impl_->bools.end()) {
        it->second = value;
        return;
    }
    impl_->bools.emplace(std::string(name), value);
    impl_->warnOnce("bool", name);
}

bool Animator::getBool(std::string_view name) const {
    auto it = impl_->bools.find(name);
    return it != impl_->bools.end() && it->second;
}

void Animator::setTrigger(std::string_view name) {
    if (auto it = impl_->triggers.find(name); it != impl_->triggers.end()) {
        it->second = true;
        return;
    }
    impl_->triggers.emplace(std::string(name), true);
    impl_->warnOnce("trigger", name);
}

void Animator::resetTrigger(std::string_view name) {
    if (auto it = impl_->triggers.find(name); it != impl_->triggers.end()) it->second = false;
}

void Animator::setFloat(std::string_view name, float value) {
    if (auto it = impl_->floats.find(name); it != impl_->floats.end())
        it->second = value;
    else
        impl_->floats.emplace(std::string(name), value);
}

void Animator::setInteger(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }

void Animator::play(std::string_view state) {
    if (!impl_->controller) {
        impl_->state = std::string(state);  // before awake: the state to start in
        return;
    }
    if (state == impl_->state) return;  // names are unique: this is the state playing
    int index = impl_->controller->indexOf(state);
    if (index < 0) {
        impl_->warnOnce("state", state);
        return;
    }
    if (index != impl_->stateIndex) impl_->enter(index);
}

const std::string& Animator::currentState() const { return impl_->state; }
float Animator::stateTime() const { return static_cast<float>(impl_->elapsed); }

float Animator::normalizedTime() const {
    Impl& d = *impl_;
    if (!d.controller || d.stateIndex < 0) return 0;
    return static_cast<float>(d.time / d.controller->states[static_cast<size_t>(d.stateIndex)].length);
}

bool Animator::hasState(std::string_view state) const {
    return impl_->controller && impl_->controller->indexOf(state) >= 0;
}

PartPose Animator::partPose(BodyPart part) const {
    Impl& d = *impl_;
    if (!d.controller || d.stateIndex < 0) return {};
    return d.controller->states[static_cast<size_t>(d.stateIndex)].sample(part, d.time);
}

void Animator::Impl::enter(int index) {
    stateIndex = index;
    state = controller->states[static_cast<size_t>(index)].name;
    time = 0;
    elapsed = 0;
    fresh = true;
    ++entries;
}

void Animator::advance(float dt) {
    Impl& m = *impl_;
    if (!m.controller || m.stateIndex < 0) return;
    double d = static_cast<double>(dt) * static_cast<double>(speed);
    if (!(d > 0)) d = 0;  // negative speed and NaN stand still
    const AnimationState& st = m.controller->states[static_cast<size_t>(m.stateIndex)];
    double from = m.time;
    bool fresh = m.fresh;
    m.fresh = false;
    m.elapsed += d;
    m.time = st.loop ? m.time + d : std::min(m.time + d, static_cast<double>(st.length));
    if (!m.fireEvents(from, m.time, fresh)) return;
    m.takeTransition();
}

bool Animator::Impl::fireEvents(double from, double to, bool fresh) {
    const AnimationState& st = controller->states[static_cast<size_t>(stateIndex)];
    if (st.events.empty()) return true;
    std::shared_ptr<LifeToken> life = self.lifeToken();
    uint64_t entry = entries;
    double len = st.length;
    long long k0 = 0, k1 = 0;  // the loops that (from, to] touches
    if (st.loop) {
        k0 = std::max(0LL, static_cast<long long>(std::floor(from / len)) - 1);
        k1 = static_cast<long long>(std::floor(to / len));
        k0 = std::max(k0, k1 - kMaxLoopsPerAdvance);
    }
    for (long long k = k0; k <= k1; ++k) {
        // Computed the same way on every advance, so an event exactly at a frame boundary fires once.
        double base = static_cast<double>(k) * len;
        for (const AnimationEvent& ev : st.events) {
            double at = base + ev.time;
            if (at > to) return true;  // sorted: nothing later is due either
            if (!(at > from || (fresh && at >= from))) continue;
            dispatch(ev);
            if (!life->alive || entries != entry) return false;
        }
    }
    return true;
}

void Animator::Impl::dispatch(const AnimationEvent& ev) {
    // A snapshot of checked references: a method may add or destroy components, or this object.
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : self.object().components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b != &self) targets.emplace_back(b);
    std::shared_ptr<LifeToken> life = self.lifeToken();
    bool found = false;
    for (auto& ref : targets) {
        Behaviour* b = ref.get();
        if (!b) continue;
        if (b->enabled()) {
            found |= b->callMethod(ev.method, ev.arg);
        } else if (!found) {
            for (const NamedMethod& m : b->namedMethods()) found |= m.name == ev.method;
        }
    }
    if (!found && life->alive) warnOnce("method", ev.method);
}

bool Animator::Impl::takeTransition() {
    const AnimationController& c = *controller;
    const AnimationState& st = c.states[static_cast<size_t>(stateIndex)];
    double normalized = time / st.length;
    auto holds = [&](const AnimationTransition& t) {
        if (t.hasExitTime && normalized + 1e-9 < t.exitTime) return false;
        for (auto& [index, value] : t.bools)
            if (*boolSlots[static_cast<size_t>(index)] != value) return false;
        return t.trigger < 0 || *triggerSlots[static_cast<size_t>(t.trigger)];
    };
    auto take = [&](const AnimationTransition& t) {
        if (t.trigger >= 0) *triggerSlots[static_cast<size_t>(t.trigger)] = false;
        enter(t.to);
        return true;
    };
    for (int i : c.anyTransitions) {
        const AnimationTransition& t = c.transitions[static_cast<size_t>(i)];
        if (std::find(t.except.begin(), t.except.end(), stateIndex) != t.except.end()) continue;
        // Re-entering the playing state takes a trigger (which it consumes); on bools alone it would
        // restart the state on every advance.
        if (t.to == stateIndex && t.trigger < 0) continue;
        if (holds(t)) return take(t);
    }
    for (int i : st.transitions)
        if (holds(c.transitions[static_cast<size_t>(i)])) return take(c.transitions[static_cast<size_t>(i)]);
    return false;
}

}  // namespace ff
