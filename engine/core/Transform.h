#pragma once
// Position, rotation and scale relative to the parent, and the object's place in the hierarchy.
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform final : public Component {
    KV_COMPONENT(Transform, Component)
public:
    static void Reflect(Reflector<Transform>& r);

    Vec3 position() const;
    void setPosition(const Vec3& p);
    Quat rotation() const;
    void setRotation(const Quat& q);
    Vec3 eulerAngles() const;
    void setEulerAngles(const Vec3& degrees);
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(const Vec3& p);
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(const Quat& q);
    Vec3 localEulerAngles() const;
    void setLocalEulerAngles(const Vec3& degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(const Vec3& s);
    Vec3 lossyScale() const;
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * math::Forward(); }
    Vec3 up() const { return rotation() * math::Up(); }
    Vec3 right() const { return rotation() * math::Right(); }
    void setForward(const Vec3& f) { setRotation(math::LookRotation(f)); }

    Mat4 localToWorldMatrix() const;
    // Differs from any earlier value each time the world matrix is computed anew, after a change of
    // this transform or of a parent (compare for equality only); brings the matrix up to date.
    uint64_t matrixStamp() const {
        if (matrixStale_) localToWorldMatrix();
        return matrixStamp_;
    }
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;
    void Translate(const Vec3& d, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = math::Up());

    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, as scene tools expect.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    size_t childCount() const { return children_.size(); }
    Transform* GetChild(size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path "A/B/C" below this transform.
    Transform* Find(std::string_view nameOrPath) const;
    // Depth-first search of the whole subtree by name.
    Transform* FindDeep(std::string_view name) const;
    bool IsChildOf(const Transform& other) const;
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    // Set when this transform moves, and on a child when its pose is next read after a parent moved
    // (children nobody reads are not visited on every move); users clear it.
    bool hasChanged = true;
    // Differs from any earlier value after a change of this transform's local values or of a parent's
    // (compare for equality only).
    uint32_t changeCount() const;

private:
    friend class GameObject;
    friend class Engine;
    void markChanged();
    // Marks this transform's world pose and its subtree's stale; stops at a stale one, whose subtree
    // is stale already (a fresh transform always has a fresh parent).
    void invalidateWorld();
    // Brings the cached world pose up to date, parents first.
    void refreshWorld() const;
    void detachFromParent();
    // The local translation, rotation and scale as one matrix, kept until the local values change
    // (a child's matrix is worked out anew whenever a parent moves; its own part seldom changes).
    const Mat4& localMatrix() const;

    Vec3 localPosition_{0, 0, 0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // Stamp of this transform's last own change, from one counter for all transforms.
    uint64_t changeStamp_ = 0;

    // The world pose, computed by the same walks up the parent chain as an uncached read would make,
    // so a cached value is the same to the bit; valid while worldStale_ is false.
    mutable Vec3 worldPosition_{0, 0, 0};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable Vec3 lossyScale_{1, 1, 1};
    // The newest change stamp of this transform and its parents.
    mutable uint64_t chainStamp_ = 0;
    mutable bool worldStale_ = true;
    // The world matrix, the parent's cached matrix times the local one (the product an uncached
    // walk makes); valid while matrixStale_ is false.
    mutable Mat4 worldMatrix_{1.0f};
    mutable bool matrixStale_ = true;
    mutable uint64_t matrixStamp_ = 0;
    // The local matrix, valid while localMatrixStamp_ equals changeStamp_ (which every change of the
    // local values moves on).
    mutable Mat4 localMatrix_{1.0f};
    mutable uint64_t localMatrixStamp_ = ~uint64_t{0};
    // Whether a child's pose or matrix was read since this transform's last mark went down to its
    // children: while it is not, every child is stale already and the mark need not visit them.
    mutable bool childRead_ = false;
};

}  // namespace engine
