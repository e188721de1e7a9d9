#include "engine/physics/RestingTriggerPairs.h"

#include <btBulletCollisionCommon.h>

namespace engine {

namespace {

// The pair's slot holds a record number + 1 (the step's test marks of still pairs are far larger).
constexpr uintptr_t kMaxRecords = uintptr_t{1} << 31;

const btCollisionObject& ObjectOf(const btBroadphaseProxy* proxy) {
    return *static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

bool IsTriggerPair(const btBroadphasePair& pair) {
    const int flags = ObjectOf(pair.m_pProxy0).getCollisionFlags() | ObjectOf(pair.m_pProxy1).getCollisionFlags();
    return (flags & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0;
}

int ShapeRevision(const btCollisionShape* shape) {
    return shape->isCompound() ? static_cast<const btCompoundShape*>(shape)->getUpdateRevision() : 0;
}

// The only part of a body of one part, or null.
const btTransform* OnlyPartPose(const btCollisionShape* shape) {
    if (!shape->isCompound()) return nullptr;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    return compound->getNumChildShapes() == 1 ? &compound->getChildTransform(0) : nullptr;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis() == b.getBasis();
}

}  // namespace

RestingTriggerPairs::RestingTriggerPairs() {
    records_.reserve(256);
    free_.reserve(256);
}

void RestingTriggerPairs::Take(Side& side, const btCollisionObject& o) {
    side.pose = o.getWorldTransform();
    side.shape = o.getCollisionShape();
    side.shapeRevision = ShapeRevision(side.shape);
    side.objectRevision = o.getUpdateRevisionInternal();
    if (const btTransform* part = OnlyPartPose(side.shape)) side.partPose = *part;
}

bool RestingTriggerPairs::Same(const Side& side, const btCollisionObject& o) {
    const btCollisionShape* shape = o.getCollisionShape();
    if (shape != side.shape || ShapeRevision(shape) != side.shapeRevision) return false;
    if (!SamePose(o.getWorldTransform(), side.pose)) return false;
    // Bullet counts no change when a part moves within its body. A body whose pose the game writes
    // again unchanged each frame (a standing character) moves its count on: its only part is
    // compared itself.
    if (const btTransform* part = OnlyPartPose(shape)) return SamePose(*part, side.partPose);
    return !shape->isCompound() || o.getUpdateRevisionInternal() == side.objectRevision;
}

RestingTriggerPairs::Record* RestingTriggerPairs::RecordOf(const btBroadphasePair& pair) {
    const uintptr_t value = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
    if (value == 0 || value > records_.size()) return nullptr;
    Record& r = records_[value - 1];
    // A record handed on to another pair names that pair's objects.
    if (r.proxy0 != pair.m_pProxy0 || r.proxy1 != pair.m_pProxy1) return nullptr;
    return &r;
}

bool RestingTriggerPairs::Unmoved(const btBroadphasePair& pair) {
    if (!pair.m_algorithm || !IsTriggerPair(pair)) return false;
    Record* r = RecordOf(pair);
    // Kept only from one step to the next: a pair seen again after a gap is tested.
    if (!r || r->lastStep + 1 != step_) return false;
    if (!Same(r->side0, ObjectOf(pair.m_pProxy0)) || !Same(r->side1, ObjectOf(pair.m_pProxy1))) return false;
    r->lastStep = step_;
    return true;
}

void* RestingTriggerPairs::Tested(const btBroadphasePair& pair) {
    if (!pair.m_algorithm || !IsTriggerPair(pair)) return nullptr;
    Record* r = RecordOf(pair);
    uintptr_t value = reinterpret_cast<uintptr_t>(pair.m_internalInfo1);
    if (!r) {
        const uint32_t index = Acquire();
        if (index >= kMaxRecords) return nullptr;
        r = &records_[index];
        value = uintptr_t{index} + 1;
    }
    r->proxy0 = pair.m_pProxy0;
    r->proxy1 = pair.m_pProxy1;
    Take(r->side0, ObjectOf(pair.m_pProxy0));
    Take(r->side1, ObjectOf(pair.m_pProxy1));
    r->lastStep = step_;
    return reinterpret_cast<void*>(value);
}

uint32_t RestingTriggerPairs::Acquire() {
    if (free_.empty() && sweptStep_ != step_) {
        // Every live pair renews its record each step: one not renewed since the step before last
        // belongs to a pair that is gone or no longer a trigger pair. Within a step no record can
        // become stale, so the records are looked over at most once a step.
        sweptStep_ = step_;
        for (uint32_t i = 0; i < records_.size(); ++i) {
            Record& r = records_[i];
            if (r.proxy0 && r.lastStep + 1 < step_) {
                r.proxy0 = r.proxy1 = nullptr;
                free_.push_back(i);
            }
        }
    }
    if (!free_.empty()) {
        const uint32_t index = free_.back();
        free_.pop_back();
        return index;
    }
    records_.emplace_back();
    return static_cast<uint32_t>(records_.size() - 1);
}

}  // namespace engine
