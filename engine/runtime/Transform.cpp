/*
 * Works out world position, rotation and scale on demand by walking up the parent chain, so moving
 * a parent needs no update of its children. The world setters convert their argument into the
 * parent's space and pass it to the local setters. setParent keeps parent_ and the parent's
 * children_ in step, refuses cycles, and tells WorldImpl when the move changes whether the object
 * is active.
 */
#include <algorithm>

#include "engine/runtime/WorldImpl.h"
#include "platform/scene.h"

namespace ff {

namespace {
// One counter for every transform: a change anywhere gets a number larger than any before it, so a
// child's version (the max over its ancestors) moves whenever any of them moves.
uint64_t gTransformClock = 0;
}  // namespace

uint64_t Transform::version() const {
    uint64_t v = version_;
    for (Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

Vec3 Transform::transformPoint(Vec3 p) const {
    Vec3 local = localPos_ + localRot_.rotate(Vec3::scaled(localScale_, p));
    return parent_ ? parent_->transformPoint(local) : local;
}

// Undoes transformPoint in reverse: ancestors from the root down, then offset, rotation and scale.
// An axis scaled to 0 cannot be inverted and gives 0.
Vec3 Transform::inverseTransformPoint(Vec3 w) const {
    Vec3 local = parent_ ? parent_->inverseTransformPoint(w) : w;
    Vec3 r = localRot_.inverse().rotate(local - localPos_);
    auto div = [](float a, float s) { return s != 0 ? a / s : 0.0f; };
    return {div(r.x, localScale_.x), div(r.y, localScale_.y), div(r.z, localScale_.z)};
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPos_) : localPos_; }

void Transform::setPosition(Vec3 w) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(w) : w); }

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRot_ : localRot_; }

void Transform::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

Vec3 Transform::lossyScale() const { return parent_ ? Vec3::scaled(parent_->lossyScale(), localScale_) : localScale_; }

void Transform::translate(Vec3 d, Space space) {
    setPosition(position() + (space == Space::World ? d : rotation().rotate(d)));
}

void Transform::setParent(Transform* p, bool worldPositionStays) {
    if (p == parent_ || p == this) return;
    if (p && p->isChildOf(*this)) return;  // would make a cycle
    bool wasActive = owner_->activeInHierarchy();
    // Read before the link changes; afterwards these calls would go through the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = p;
    if (p) p->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(wp);
        setRotation(wr);
        Vec3 ps = p ? p->lossyScale() : Vec3{1, 1, 1};
        // A world scale of 6 under a parent scale of 2 gives a local 3. Where the parent's axis is
        // 0, the world scale is stored as it is.
        auto div = [](float a, float s) { return s != 0 ? a / s : a; };
        localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
    }
    touch();
    bool nowActive = owner_->activeInHierarchy();
    // Comes last, so hooks run from here see the final parent and placement.
    if (wasActive != nowActive) WorldImpl::of(owner_->world()).activeChanged(*owner_, nowActive);
}

Transform* Transform::find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->owner_->name() == childName) return c;
    return nullptr;
}

int Transform::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    std::erase(v, this);
    // Clamped after the removal: with 4 siblings the range is 0 to 3, and 3 puts this one last.
    index = std::clamp(index, 0, static_cast<int>(v.size()));
    v.insert(v.begin() + index, this);
}

// A transform counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

}  // namespace ff

namespace ff {
void Transform::touch() { version_ = ++gTransformClock; }
}  // namespace ff
