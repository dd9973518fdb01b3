// WorldImpl: timed routines, scheduled calls and the behaviour lists the frame's passes walk.
#include <algorithm>
#include <cassert>

#include "engine/runtime/WorldImpl.h"
#include "platform/log.h"

namespace ff {

uint64_t WorldImpl::addRoutine(Behaviour& owner, Routine::Handle h) {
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

void WorldImpl::stopRoutine(uint64_t id) {
    for (auto& r : routines_)
        if (r->id == id) r->finished = true;
}

void WorldImpl::stopRoutinesOf(const Behaviour& owner) {
    for (auto& r : routines_)
        if (r->ownerRaw == &owner) r->finished = true;
}

void WorldImpl::runRoutines() {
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

void WorldImpl::schedule(Behaviour& owner, std::string_view method, float delay) {
    static uint64_t seq = 0;
    scheduled_.push_back({Ref<Behaviour>(owner), &owner, std::string(method), time_ + std::max(0.0f, delay), ++seq});
}

void WorldImpl::cancelSchedule(const Behaviour& owner, std::string_view method) {
    for (auto& s : scheduled_)
        if (s.ownerRaw == &owner && (method.empty() || s.method == method)) s.cancelled = true;
}

bool WorldImpl::isScheduled(const Behaviour& owner, std::string_view method) const {
    for (auto& s : scheduled_)
        if (!s.cancelled && s.ownerRaw == &owner && (method.empty() || s.method == method) && s.owner) return true;
    return false;
}

void WorldImpl::runScheduled() {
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

WorldImpl::HookList& WorldImpl::hookList(uint8_t hook) {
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

void WorldImpl::registerAwoken(Behaviour& b) {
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

void WorldImpl::behaviourHooksGained(Behaviour& b) {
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

void WorldImpl::unlistBehaviour(Behaviour& b) {
    for (uint8_t hook : kListedHooks)
        if (b.listed_ & hook) std::erase(hookList(hook).items, &b);
    b.listed_ = 0;
    if (!b.started_) std::erase(unstarted_, &b);
}

void WorldImpl::pruneLists() {
    // After a sweep: the destroyed go, and so do listings of hooks that were dropped since.
    for (uint8_t hook : kListedHooks)
        std::erase_if(hookList(hook).items, [hook](Behaviour* b) {
            if (!b->object().destroyed_ && (b->hooks_ & hook)) return false;
            b->listed_ &= static_cast<uint8_t>(~hook);
            return true;
        });
    std::erase_if(unstarted_, [](Behaviour* b) { return b->object().destroyed_; });
}

void WorldImpl::forEachBehaviour(uint8_t hook, void (Behaviour::*fn)()) {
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

void WorldImpl::runStarts() {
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

}  // namespace ff
