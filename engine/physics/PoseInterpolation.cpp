#include "engine/physics/PoseInterpolation.h"

#include <algorithm>

namespace ff {

namespace {
constexpr int kRescanSteps = 50;  // 1 s of steps
}  // namespace

void PoseInterpolation::rescan(World& world) {
    std::unordered_map<const Rigidbody2D*, size_t> known;
    for (size_t i = 0; i < tracks_.size(); ++i)
        if (const Rigidbody2D* rb = tracks_[i].body.get()) known[rb] = i;
    std::vector<Track> next;
    next.reserve(tracks_.size());
    for (const auto& o : world.objects()) {
        if (o->isDestroying()) continue;
        auto* rb = o->get<Rigidbody2D>();
        if (!rb || rb->bodyType == BodyType::Static) continue;
        if (auto it = known.find(rb); it != known.end()) {
            next.push_back(std::move(tracks_[it->second]));
        } else {
            // New: no step of its own yet, so nothing to blend.
            Vec2 p = o->transform().position().xy();
            next.push_back({Ref<Rigidbody2D>(rb), p, {}, p, o->transform().version()});
        }
    }
    tracks_ = std::move(next);
    objectsSeen_ = world.objects().size();
    dirty_ = false;
    stepsSinceScan_ = 0;
}

void PoseInterpolation::fixedStep(float) {
    if (!recording_) return;
    World* world = World::currentOrNull();
    if (!world) return;
    if (dirty_ || world->objects().size() != objectsSeen_ || ++stepsSinceScan_ >= kRescanSteps) rescan(*world);
    for (Track& t : tracks_) {
        Rigidbody2D* rb = t.body.get();
        if (!rb) continue;
        const Transform& tr = rb->transform();
        Vec2 p = tr.position().xy();
        t.stepMove = p - t.start;
        if (t.stepMove.length() > kTeleport) t.stepMove = {};
        t.start = p;  // a second step in the same frame begins here
        t.after = p;
        t.version = tr.version();
    }
}

void PoseInterpolation::beginDraw(World& world, std::unordered_map<const Transform*, Vec2>& out) {
    out.clear();
    if (!recording_) {
        recording_ = true;
        rescan(world);
        return;  // nothing stepped yet while watched
    }
    const float alpha = std::clamp(world.physicsAlpha(), 0.0f, 1.0f);
    for (Track& t : tracks_) {
        Rigidbody2D* rb = t.body.get();
        if (!rb) continue;
        const Transform& tr = rb->transform();
        Vec2 now = tr.position().xy();
        t.start = now;  // what code did this frame belongs to the code, not to the next step
        if (t.stepMove.x == 0 && t.stepMove.y == 0) continue;
        if (!rb->enabled() || !rb->object().activeInHierarchy()) continue;
        // Put somewhere else by code since the step: the old step's motion says nothing about it.
        if (tr.version() != t.version && (now - t.after).length() > kTeleport) continue;
        out[&tr] = t.stepMove * -(1.0f - alpha);
    }
}

Vec2 PoseInterpolation::shiftOf(const Transform& t, const std::unordered_map<const Transform*, Vec2>& shifts) {
    if (shifts.empty()) return {};
    for (const Transform* p = &t; p; p = p->parent())
        if (auto it = shifts.find(p); it != shifts.end()) return it->second;
    return {};
}

void PoseInterpolation::objectDestroyed(Object&) { dirty_ = true; }

void PoseInterpolation::sceneUnloading() {
    tracks_.clear();
    dirty_ = true;
}

}  // namespace ff
