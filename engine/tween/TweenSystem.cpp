#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/WorldImpl.h"

namespace ff {

namespace {

// A play this close to its end counts as ended: 18 frames of 1/60 s must finish a 0.3 s tween even
// when the float sum lands a hair short of it.
constexpr float kEndSlack = 1e-5f;
// Zero-time tweens started from completion callbacks complete at once and may start more; past this
// depth the next one waits for the next frame, so a callback that restarts itself cannot hang a frame.
constexpr int kMaxCallbackDepth = 16;

float component(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
void setComponent(Vec3& v, int i, float value) { (i == 0 ? v.x : i == 1 ? v.y : v.z) = value; }

// The end angle equivalent to `to` that lies within half a turn of `from`.
float nearestAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return from + d;
}

}  // namespace

TweenId TweenSystem::start(Request request) {
    Tween tw;
    tw.id = nextId_++;
    tw.object = Ref<Object>(request.object);
    tw.image = Ref<Image>(request.image);
    tw.ownerRaw = request.object;
    tw.kind = request.kind;
    tw.axes = request.kind == Kind::MoveLocal ? uint8_t{kXYZ} : request.kind == Kind::Fill ? uint8_t{kX} : request.axes;
    tw.local = request.params.local;
    tw.ease = request.params.ease;
    tw.time = request.params.time > kEndSlack ? request.params.time : 0;
    tw.delayLeft = std::max(0.0f, request.params.delay);
    tw.loop = tw.time > 0 ? request.params.loop : LoopType::none;
    tw.playsLeft = tw.loop == LoopType::none ? 1 : std::max(0, request.params.plays);
    tw.firstFrame = world_.frameCount() + (WorldImpl::of(world_).inFrame() ? 1 : 0);
    tw.given = request.values;
    tw.onComplete = std::move(request.params.onComplete);
    if (tw.axes == 0) return {};

    if (replaces(tw.kind)) {
        auto& ids = byOwner_[tw.ownerRaw];
        for (uint64_t id : ids) {
            Tween* other = find(id);
            if (other && !other->finished && other->kind == tw.kind && (other->axes & tw.axes) && other->object)
                other->finished = other->cancelled = needSweep_ = true;
        }
        ids.push_back(tw.id);
    }

    if (request.from) {
        // Jump now; go back to what the object has at this moment.
        Vec3 now = read(tw);
        tw.to = now;
        tw.from = now;
        for (int i = 0; i < 3; ++i)
            if (tw.axes & (1 << i)) setComponent(tw.from, i, component(request.values, i));
        if (tw.kind == Kind::Rotate)
            for (int i = 0; i < 3; ++i) setComponent(tw.to, i, nearestAngle(component(tw.from, i), component(now, i)));
        tw.started = true;
        write(tw, 0);
    }
    tweens_.push_back(std::move(tw));
    return TweenId{tweens_.back().id};
}

void TweenSystem::begin(Tween& tw) {
    Vec3 now = read(tw);
    tw.from = now;
    tw.to = now;
    for (int i = 0; i < 3; ++i) {
        if (!(tw.axes & (1 << i))) continue;
        float target = component(tw.given, i);
        setComponent(tw.to, i, tw.kind == Kind::Rotate ? nearestAngle(component(now, i), target) : target);
    }
    tw.started = true;
}

Vec3 TweenSystem::read(const Tween& tw) const {
    Transform& t = tw.object->transform();
    switch (tw.kind) {
        case Kind::Move:
            return tw.local ? t.localPosition() : t.position();
        case Kind::Scale:
            return t.localScale();
        case Kind::Rotate:
            return tw.local ? t.localEulerAngles() : t.eulerAngles();
        case Kind::MoveLocal:
            return t.localPosition();
        case Kind::Fill:
            return {tw.image ? tw.image->fillAmount : 0.0f, 0, 0};
    }
    return {};
}

void TweenSystem::write(Tween& tw, float progress) {
    float e = ease(tw.ease, progress);
    // Written as a blend so that e = 0 and e = 1 give the end values exactly.
    Vec3 v = tw.from * (1 - e) + tw.to * e;
    Transform& t = tw.object->transform();
    auto merge = [&](Vec3 base) {
        for (int i = 0; i < 3; ++i)
            if (tw.axes & (1 << i)) setComponent(base, i, component(v, i));
        return base;
    };
    switch (tw.kind) {
        case Kind::Move:
            if (tw.local)
                t.setLocalPosition(merge(t.localPosition()));
            else
                t.setPosition(merge(t.position()));
            break;
        case Kind::Scale:
            t.setLocalScale(merge(t.localScale()));
            break;
        case Kind::Rotate:
            // Axes not given hold their start angle in both from and to.
            if (tw.local)
                t.setLocalEulerAngles(v);
            else
                t.setEulerAngles(v);
            break;
        case Kind::MoveLocal:
            t.setLocalPosition(v);
            break;
        case Kind::Fill:
            if (tw.image) tw.image->fillAmount = std::clamp(v.x, 0.0f, 1.0f);
            break;
    }
}

float TweenSystem::advance(Tween& tw, float dt) {
    if (!tw.started || tw.delayLeft > 0) {
        if (tw.delayLeft > dt) {
            tw.delayLeft -= dt;
            return -1;
        }
        dt -= tw.delayLeft;
        tw.delayLeft = 0;
        if (!tw.started) begin(tw);
    }
    for (;;) {
        tw.t += dt;
        if (tw.time > 0 && tw.t < tw.time - kEndSlack) {
            float p = tw.t / tw.time;
            write(tw, tw.forward ? p : 1 - p);
            return -1;
        }
        float left = tw.time > 0 ? std::max(0.0f, tw.t - tw.time) : dt;
        write(tw, tw.forward ? 1.0f : 0.0f);
        if (tw.playsLeft == 1) {
            tw.finished = needSweep_ = true;
            return left;
        }
        if (tw.playsLeft > 1) --tw.playsLeft;
        if (tw.loop == LoopType::pingPong) tw.forward = !tw.forward;
        tw.t = 0;
        if (left <= 0) return -1;  // the next play starts with the next frame
        dt = left;
    }
}

bool TweenSystem::usable(Tween& tw) {
    Object* o = tw.object.get();
    if (!o || o->isDestroying() || (tw.kind == Kind::Fill && !tw.image)) {
        tw.finished = needSweep_ = true;
        tw.onComplete = nullptr;
        return false;
    }
    return true;
}

void TweenSystem::tween(float dt) {
    sweep();
    const uint64_t frame = world_.frameCount();
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        Tween& tw = tweens_[i];
        if (tw.finished || frame < tw.firstFrame || !usable(tw)) continue;
        if (!tw.object->activeInHierarchy()) continue;  // paused, delay included
        float left = advance(tw, dt);
        if (left >= 0 && tw.onComplete) due_.push_back({i, std::move(tw.onComplete), left, 0});
    }
    runDue();
    sweep();
}

void TweenSystem::runDue() {
    // The queue grows while it runs: tweens that callbacks start may complete within the leftover.
    for (size_t k = 0; k < due_.size(); ++k) {
        size_t index = due_[k].index;
        float leftover = due_[k].leftover;
        int depth = due_[k].depth;
        std::function<void()> fn = std::move(due_[k].fn);
        {
            Tween& tw = tweens_[index];
            if (tw.cancelled || !tw.object || tw.object->isDestroying()) continue;
            if (tw.kind == Kind::Fill && !tw.image) continue;
        }
        const size_t before = tweens_.size();
        fn();
        if (depth >= kMaxCallbackDepth) continue;
        for (size_t j = before; j < tweens_.size(); ++j) {
            Tween& nt = tweens_[j];
            if (nt.finished || !usable(nt) || !nt.object->activeInHierarchy()) continue;
            nt.firstFrame = world_.frameCount() + 1;  // had its share of this frame
            float left = advance(nt, leftover);
            if (left >= 0 && nt.onComplete) due_.push_back({j, std::move(nt.onComplete), left, depth + 1});
        }
    }
    due_.clear();
}

void TweenSystem::sweep() {
    if (!needSweep_ || !due_.empty()) return;  // nothing ended, or indices into the list are held
    for (const Tween& tw : tweens_) {
        if (!tw.finished || !replaces(tw.kind)) continue;
        auto it = byOwner_.find(tw.ownerRaw);
        if (it == byOwner_.end()) continue;
        std::erase(it->second, tw.id);
        if (it->second.empty()) byOwner_.erase(it);
    }
    std::erase_if(tweens_, [](const Tween& tw) { return tw.finished; });
    needSweep_ = false;
}

TweenSystem::Tween* TweenSystem::find(uint64_t id) {
    // Ids grow with each start and the list keeps start order.
    auto it =
        std::lower_bound(tweens_.begin(), tweens_.end(), id, [](const Tween& tw, uint64_t v) { return tw.id < v; });
    return it != tweens_.end() && it->id == id ? &*it : nullptr;
}

void TweenSystem::cancel(TweenId id) {
    if (Tween* tw = find(id.value)) {
        tw->finished = tw->cancelled = needSweep_ = true;
        tw->onComplete = nullptr;
    }
}

void TweenSystem::cancelAll(const Object& owner) {
    for (Tween& tw : tweens_)
        if (tw.ownerRaw == &owner && tw.object) {
            tw.finished = tw.cancelled = needSweep_ = true;
            tw.onComplete = nullptr;
        }
}

bool TweenSystem::isTweening(const Object& owner) const {
    for (const Tween& tw : tweens_)
        if (!tw.finished && tw.ownerRaw == &owner && tw.object) return true;
    return false;
}

int TweenSystem::running() const {
    int n = 0;
    for (const Tween& tw : tweens_)
        if (!tw.finished && tw.object) ++n;
    return n;
}

}  // namespace ff
