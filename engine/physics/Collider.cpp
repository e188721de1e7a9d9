/*
 * Registers a collider with the physics system while it is enabled and answers geometry questions
 * about it. Each call looks the system up afresh, and registration is skipped when the engine or
 * the system is gone. Bounds, triangles and containment use the current transform, with subclasses
 * supplying the shape, its centre and the local test. Colliders without a world shape get a
 * zero-size box, no triangles and a false containment result.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

KV_REGISTER_COMPONENT(Collider);

namespace {
PhysicsSystem* System() {
    return Engine::Exists() ? Engine::Get().system<PhysicsSystem>() : nullptr;
}
}  // namespace

Collider::Collider() = default;
Collider::~Collider() {
    // The engine disables a component before destroying it; this covers a collider freed without that.
    if (slot_ >= 0)
        if (PhysicsSystem* sys = System()) sys->RemoveCollider(*this);
}

void Collider::Reflect(Reflector<Collider>& r) {
    r.field("isTrigger", &Collider::isTrigger)
        .field("material", &Collider::material)
        .property("bounds", &Collider::bounds);
}

void Collider::OnEnable() {
    if (PhysicsSystem* sys = System()) sys->AddCollider(*this);
}

void Collider::OnDisable() {
    if (PhysicsSystem* sys = System()) sys->RemoveCollider(*this);
}

void Collider::OnDestroy() {
    OnDisable();
}

void Collider::SetMaterial(const PhysicMaterial& m) {
    // The field is stored first, so the new material is kept even when there is no physics system
    // to apply it now.
    material = m;
    if (PhysicsSystem* sys = System()) sys->ApplyMaterial(*this);
}

Rigidbody* Collider::attachedRigidbody() const {
    // body_ is set while the collider is part of a compound. Otherwise the walk starts at this
    // object and passes over a Rigidbody whose Bullet body is not built, so one further up may be
    // returned.
    if (Rigidbody* rb = body_.get()) return rb;
    for (Transform* t = &transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && rb->body()) return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const {
    Bounds b;
    b.center = transform().position();
    b.extents = Vec3(0);
    if (!HasWorldShape()) return b;
    // The built shape may lag a change made since the last step: build a fresh one then.
    Vec3 scale = glm::abs(transform().lossyScale());
    std::unique_ptr<btCollisionShape> temp;
    const btCollisionShape* shape = shape_.get();
    // The fresh shape lives in temp until the return; shape_ and the built values stay as they
    // are.
    if (!shape || scale != builtScale_ || ShapeKey() != builtShapeKey_) {
        temp = CreateShape(scale);
        shape = temp.get();
    }
    btVector3 lo, hi;
    shape->getAabb(ToBt(transform().TransformPoint(LocalCenter()), transform().rotation()), lo, hi);
    b.center = FromBt((lo + hi) * 0.5f);
    // An inverted box must not give negative half-sizes: lo 2 and hi 1 would give -0.5, which
    // becomes 0.
    b.extents = glm::max(FromBt((hi - lo) * 0.5f), Vec3(0));
    return b;
}

void Collider::AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    if (!HasWorldShape()) return;
    // Vertices already in the list stay untouched: with 8 present, the loop below starts at index
    // 8. Scale is applied by then, so only rotation and position remain.
    size_t first = vertices.size();
    AppendLocalTriangles(glm::abs(transform().lossyScale()), vertices, indices);
    Vec3 origin = transform().TransformPoint(LocalCenter());
    Quat rotation = transform().rotation();
    for (size_t i = first; i < vertices.size(); ++i) vertices[i] = origin + rotation * vertices[i];
}

bool Collider::ContainsPoint(const Vec3& worldPoint) const {
    if (!HasWorldShape()) return false;
    Vec3 scale = glm::abs(transform().lossyScale());
    Vec3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().TransformPoint(LocalCenter()));
    return ContainsLocal(local, scale);
}

}  // namespace engine
