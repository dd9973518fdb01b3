// The animator: one running copy of a controller's state machine on an object. Parameters set before the
// controller is loaded (another behaviour's awake may run first) are kept and take effect at load.
#include <algorithm>
#include <cmath>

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

Animator::Animator() { setHooks(0); }  // advanced by the animation phase, not by the per-frame hooks
Animator::~Animator() = default;

void Animator::awake() {
    if (controllerName.empty())
        log::message("Animator on '" + object().name() + "' names no controller");
    else
        controller_ = loadAnimationController(controllerName);
    if (controller_) {
        const AnimationController& c = *controller_;
        boolSlots_.clear();
        triggerSlots_.clear();
        for (size_t i = 0; i < c.boolNames.size(); ++i)
            boolSlots_.push_back(&bools_.try_emplace(c.boolNames[i], c.boolDefaults[i]).first->second);
        for (const std::string& t : c.triggerNames)
            triggerSlots_.push_back(&triggers_.try_emplace(t, false).first->second);
        for (auto& [name, v] : bools_)
            if (c.boolIndex(name) < 0) warnOnce("bool", name);
        for (auto& [name, v] : triggers_)
            if (c.triggerIndex(name) < 0) warnOnce("trigger", name);
        int start = state_.empty() ? -1 : c.indexOf(state_);
        if (!state_.empty() && start < 0) warnOnce("state", state_);
        enter(start >= 0 ? start : c.defaultState);
    }
    if (auto* system = world().system<AnimationSystem>()) system->add(*this);
}

void Animator::onEnable() {
    if (wasDisabled_ && controller_) enter(controller_->defaultState);
    wasDisabled_ = false;
}

void Animator::onDisable() { wasDisabled_ = true; }

void Animator::onDestroy() {
    if (auto* system = world().system<AnimationSystem>()) system->remove(*this);
}

void Animator::warnOnce(std::string_view what, std::string_view name) const {
    if (!controller_) return;
    std::string key = std::string(what) + ":" + std::string(name);
    if (!controller_->warned.insert(key).second) return;
    std::string line = "Animator '" + controller_->name + "' on '" + object().name() + "': ";
    if (what == "method")
        line += "event method '" + std::string(name) + "' is not a method of any behaviour on this object";
    else
        line += "no " + std::string(what) + " '" + std::string(name) + "'";
    log::message(line);
}

void Animator::setBool(std::string_view name, bool value) {
    if (auto it = bools_.find(name); it != bools_.end()) {
        it->second = value;
        return;
    }
    bools_.emplace(std::string(name), value);
    warnOnce("bool", name);
}

bool Animator::getBool(std::string_view name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::setTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) {
        it->second = true;
        return;
    }
    triggers_.emplace(std::string(name), true);
    warnOnce("trigger", name);
}

void Animator::resetTrigger(std::string_view name) {
    if (auto it = triggers_.find(name); it != triggers_.end()) it->second = false;
}

void Animator::setFloat(std::string_view name, float value) {
    if (auto it = floats_.find(name); it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(name), value);
}

void Animator::setInteger(std::string_view name, int value) { setFloat(name, static_cast<float>(value)); }

void Animator::play(std::string_view state) {
    if (!controller_) {
        state_ = std::string(state);  // before awake: the state to start in
        return;
    }
    int index = controller_->indexOf(state);
    if (index < 0) {
        warnOnce("state", state);
        return;
    }
    if (index != stateIndex_) enter(index);
}

const std::string& Animator::currentState() const { return state_; }
float Animator::stateTime() const { return static_cast<float>(elapsed_); }

float Animator::normalizedTime() const {
    if (!controller_ || stateIndex_ < 0) return 0;
    return static_cast<float>(time_ / controller_->states[static_cast<size_t>(stateIndex_)].length);
}

bool Animator::hasState(std::string_view state) const { return controller_ && controller_->indexOf(state) >= 0; }

PartPose Animator::partPose(BodyPart part) const {
    if (!controller_ || stateIndex_ < 0) return {};
    return controller_->states[static_cast<size_t>(stateIndex_)].sample(part, time_);
}

void Animator::enter(int stateIndex) {
    stateIndex_ = stateIndex;
    state_ = controller_->states[static_cast<size_t>(stateIndex)].name;
    time_ = 0;
    elapsed_ = 0;
    fresh_ = true;
    ++entries_;
}

void Animator::advance(float dt) {
    if (!controller_ || stateIndex_ < 0) return;
    double d = static_cast<double>(dt) * static_cast<double>(speed);
    if (!(d > 0)) d = 0;  // negative speed and NaN stand still
    const AnimationState& st = controller_->states[static_cast<size_t>(stateIndex_)];
    double from = time_;
    bool fresh = fresh_;
    fresh_ = false;
    elapsed_ += d;
    time_ = st.loop ? time_ + d : std::min(time_ + d, static_cast<double>(st.length));
    if (!fireEvents(from, time_, fresh)) return;
    takeTransition();
}

bool Animator::fireEvents(double from, double to, bool fresh) {
    const AnimationState& st = controller_->states[static_cast<size_t>(stateIndex_)];
    if (st.events.empty()) return true;
    std::shared_ptr<LifeToken> life = lifeToken();
    uint64_t entry = entries_;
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
            if (!life->alive || entries_ != entry) return false;
        }
    }
    return true;
}

void Animator::dispatch(const AnimationEvent& ev) {
    // A snapshot of checked references: a method may add or destroy components, or this object.
    std::vector<Ref<Behaviour>> targets;
    for (auto& c : object().components())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b != this) targets.emplace_back(b);
    std::shared_ptr<LifeToken> life = lifeToken();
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

bool Animator::takeTransition() {
    const AnimationController& c = *controller_;
    const AnimationState& st = c.states[static_cast<size_t>(stateIndex_)];
    double normalized = time_ / st.length;
    auto holds = [&](const AnimationTransition& t) {
        if (t.hasExitTime && normalized + 1e-9 < t.exitTime) return false;
        for (auto& [index, value] : t.bools)
            if (*boolSlots_[static_cast<size_t>(index)] != value) return false;
        return t.trigger < 0 || *triggerSlots_[static_cast<size_t>(t.trigger)];
    };
    auto take = [&](const AnimationTransition& t) {
        if (t.trigger >= 0) *triggerSlots_[static_cast<size_t>(t.trigger)] = false;
        enter(t.to);
        return true;
    };
    for (int i : c.anyTransitions) {
        const AnimationTransition& t = c.transitions[static_cast<size_t>(i)];
        if (std::find(t.except.begin(), t.except.end(), stateIndex_) != t.except.end()) continue;
        // Re-entering the playing state takes a trigger (which it consumes); on bools alone it would
        // restart the state on every advance.
        if (t.to == stateIndex_ && t.trigger < 0) continue;
        if (holds(t)) return take(t);
    }
    for (int i : st.transitions)
        if (holds(c.transitions[static_cast<size_t>(i)])) return take(c.transitions[static_cast<size_t>(i)]);
    return false;
}

}  // namespace ff
