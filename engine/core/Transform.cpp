/*
 * Stores position, rotation and scale relative to the parent and derives world values from them on
 * demand. Setters end in markChanged, which takes a new stamp from a global counter and marks
 * cached world values stale down the tree; readers such as position() and localToWorldMatrix()
 * rebuild them through the parent chain. World pose and world matrix are separate caches with
 * separate stale flags. A transform is listed either among its parent's children or among its
 * scene's roots, and SetParent keeps that, the scene pointers and the active state in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

KV_REGISTER_COMPONENT(Transform);

// The local and world entries write the same local fields, so when both are applied the later one
// wins.
void Transform::Reflect(Reflector<Transform>& r) {
    r.property("localPosition", &Transform::localPosition, &Transform::setLocalPosition)
        .property("localEulerAngles", &Transform::localEulerAngles, &Transform::setLocalEulerAngles)
        .property("localScale", &Transform::localScale, &Transform::setLocalScale)
        .property("position", &Transform::position, &Transform::setPosition)
        .property("eulerAngles", &Transform::eulerAngles, &Transform::setEulerAngles)
        .property("rotation", &Transform::rotation, &Transform::setRotation);
}

namespace {
uint64_t g_changeStamps = 0;
}  // namespace

void Transform::markChanged() {
    changeStamp_ = ++g_changeStamps;
    hasChanged = true;
    invalidateWorld();
}

void Transform::invalidateWorld() {
    // Pose and matrix are read apart, so either may be fresh; below a transform with both stale,
    // everything is stale, and so are the children of one none of whose children was read.
    if (worldStale_ && matrixStale_) return;
    worldStale_ = true;
    matrixStale_ = true;
    // A child's cache can be fresh only if a read set this flag, so unread subtrees are skipped.
    // Every reader that fills a cache from the parent must set it, or the child would keep old
    // values after the parent moves.
    if (!childRead_) return;
    childRead_ = false;
    for (Transform* c : children_) c->invalidateWorld();
}

void Transform::refreshWorld() const {
    if (!worldStale_) return;
    if (parent_) {
        parent_->refreshWorld();
        parent_->childRead_ = true;
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        worldPosition_ = parent_->TransformPoint(localPosition_);
        // The newest stamp on the path to the root: with 5 here and 9 on the parent it is 9, and
        // the next change of either gives a larger one.
        chainStamp_ = std::max(changeStamp_, parent_->chainStamp_);
    } else {
        worldRotation_ = localRotation_;
        worldPosition_ = localPosition_;
        chainStamp_ = changeStamp_;
    }
    Vec3 s = localScale_;
    // Scales multiply per axis without regard to rotation: 3 under a parent of 2 gives 6.
    for (Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    lossyScale_ = s;
    // A parent's move reaches a child nobody read only now.
    if (parent_ && chainStamp_ != changeStamp_) const_cast<Transform*>(this)->hasChanged = true;
    worldStale_ = false;
}

uint32_t Transform::changeCount() const {
    refreshWorld();
    // Stamps only grow, so the low bits of the newest one differ from every earlier value for 2^32
    // changes of the whole game.
    return static_cast<uint32_t>(chainStamp_);
}

const Mat4& Transform::localMatrix() const {
    // The stamp doubles as the cache key, so any code that writes a local field must call
    // markChanged or this returns the old matrix.
    if (localMatrixStamp_ == changeStamp_) return localMatrix_;
    // Scale applies first, then rotation, then translation, the same order as TransformPoint:
    // without rotation, 3 with scale 2 and position 1 becomes 7.
    localMatrix_ = glm::translate(Mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                   glm::scale(Mat4(1.0f), localScale_);
    localMatrixStamp_ = changeStamp_;
    return localMatrix_;
}

Mat4 Transform::localToWorldMatrix() const {
    if (!matrixStale_) return worldMatrix_;
    const Mat4& local = localMatrix();
    worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
    if (parent_) parent_->childRead_ = true;
    matrixStale_ = false;
    matrixStamp_ = ++g_changeStamps;
    return worldMatrix_;
}

Mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

Vec3 Transform::position() const {
    refreshWorld();
    return worldPosition_;
}

void Transform::setPosition(const Vec3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    refreshWorld();
    return worldRotation_;
}

void Transform::setRotation(const Quat& q) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vec3 Transform::eulerAngles() const {
    return math::EulerAngles(rotation());
}
void Transform::setEulerAngles(const Vec3& d) {
    setRotation(math::Euler(d));
}
Vec3 Transform::localEulerAngles() const {
    return math::EulerAngles(localRotation_);
}
void Transform::setLocalEulerAngles(const Vec3& d) {
    setLocalRotation(math::Euler(d));
}

void Transform::setLocalPosition(const Vec3& p) {
    localPosition_ = p;
    markChanged();
}

void Transform::setLocalRotation(const Quat& q) {
    float len = glm::length(q);
    // Stored rotations are kept at unit length; a quaternion too short to normalise becomes the
    // identity instead of dividing by nearly zero.
    localRotation_ = len > 1e-8f ? q / len : Quat(1, 0, 0, 0);
    markChanged();
}

void Transform::setLocalScale(const Vec3& s) {
    localScale_ = s;
    markChanged();
}

// One change for both values: the mark walks the whole subtree, so it runs once, not twice.
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    const Quat local = parent_ ? glm::inverse(parent_->rotation()) * q : q;
    const float len = glm::length(local);
    localRotation_ = len > 1e-8f ? local / len : Quat(1, 0, 0, 0);
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    markChanged();
}

Vec3 Transform::lossyScale() const {
    refreshWorld();
    return lossyScale_;
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    Vec3 local = localRotation_ * (p * localScale_) + localPosition_;
    return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes TransformPoint from the root down, in reverse order: with position 10 and scale 2, 16
// becomes 6, then 3. An axis with zero scale cannot be undone and gives 0.
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    Vec3 v = glm::inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(v.x, localScale_.x), safeDiv(v.y, localScale_.y), safeDiv(v.z, localScale_.z)};
}

Vec3 Transform::TransformDirection(const Vec3& d) const {
    return rotation() * d;
}
Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
    return glm::inverse(rotation()) * d;
}

void Transform::Translate(const Vec3& d, bool worldSpace) {
    // A local move is turned by the rotation but not scaled, so its length stays that of d.
    setPosition(position() + (worldSpace ? d : TransformDirection(d)));
}

void Transform::Rotate(const Vec3& euler, bool worldSpace) {
    Quat q = math::Euler(euler);
    // Multiplying on the left turns about the world axes, on the right about the transform's own
    // axes.
    if (worldSpace)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat q = math::AngleAxis(degrees, axis);
    // The offset from the point is turned by q, and the same q then turns the orientation: half a
    // turn about y around the origin takes (1, 0, 0) to (-1, 0, 0).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // A target at the transform's own position gives no direction, so the rotation is left alone.
    if (glm::length(d) < 1e-6f) return;
    setRotation(math::LookRotation(d, up));
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

void Transform::detachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make the parent walks endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        LogError("'{}' cannot become a child of its own descendant", name());
        return;
    }
    GameObject& go = gameObject();
    // Read before relinking, because afterwards the parent chain gives different world values.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool wasActive = go.activeInHierarchy();
    Scene* oldScene = go.scene();

    if (parent_)
        detachFromParent();
    else if (oldScene)
        oldScene->removeRoot(&go);

    if (newParent) {
        parent_ = newParent;
        newParent->children_.push_back(this);
        Scene* target = newParent->gameObject().scene();
        if (target != oldScene) {
            // The whole subtree moves to the new parent's scene; an explicit stack replaces
            // recursion.
            std::vector<Transform*> stack{this};
            while (!stack.empty()) {
                Transform* t = stack.back();
                stack.pop_back();
                t->gameObject().scene_ = target;
                for (Transform* c : t->children_) stack.push_back(c);
            }
        }
    } else if (oldScene) {
        oldScene->addRoot(&go);
    }

    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
        localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
        // World scale is divided per axis by the new parent's: 6 under a parent of 2 gives 3, and
        // a parent axis of 0 gives 0.
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    // Needed even when the local values were kept, since the cached world values still belong to
    // the old parent.
    markChanged();

    // A root has no parent to ask, so it counts as under an active one when its scene is live.
    bool parentActive = parent_ ? parent_->gameObject().activeInHierarchy() : (go.scene() && go.scene()->isLive());
    go.refreshActiveInHierarchy(parentActive);
    // Hooks run only if the effective state flipped, and after links, pose and scene are all
    // settled.
    if (wasActive == go.activeInHierarchy() || go.isDestroying()) return;
    if (go.activeInHierarchy())
        Engine::Get().ActivateHierarchy(go);
    else
        Engine::Get().DeactivateHierarchy(go);
}

// Walks one level per part and takes the first child of each name, without going back to try a
// later sibling of the same name. An empty path gives null, and "A/" gives the same as "A".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return cur == this ? nullptr : const_cast<Transform*>(cur);
}

// Depth first: a child's whole subtree is searched before its next sibling, so a deep match can
// win over a shallower one.
Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->gameObject().name() == name) return c;
        if (Transform* d = c->FindDeep(name)) return d;
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// A root's index is its place in the scene's root list, or 0 when it has no scene or is not
// listed.
size_t Transform::GetSiblingIndex() const {
    if (!parent_) {
        Scene* s = gameObject().scene();
        if (!s) return 0;
        auto& roots = s->rootObjects();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return it == roots.end() ? 0 : static_cast<size_t>(it - roots.begin());
    }
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<size_t>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(size_t index) {
    if (!parent_) return;
    auto& kids = parent_->children_;
    // Removed first, so the index counts the remaining siblings: in A, B, C, moving A to 1 gives
    // B, A, C, and 9 is cut to 2, the end.
    std::erase(kids, this);
    index = std::min(index, kids.size());
    kids.insert(kids.begin() + static_cast<std::ptrdiff_t>(index), this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(parent_->children_.size());
}

}  // namespace engine
