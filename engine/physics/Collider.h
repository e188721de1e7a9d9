#pragma once
// Base of every collider. A collider gives its object a shape in the physics world: standalone
// (static, or a trigger volume) or, when a Rigidbody sits on the object or a parent, as a part of
// that body's compound shape. The layer is the object's layer.
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class Rigidbody;
class PhysicsSystem;

// The former name of a collider's bounds, kept only until every caller says Bounds.

class Collider : public Component {
    KV_COMPONENT(Collider, Component)
public:
    Collider();
    ~Collider() override;
    static void Reflect(Reflector<Collider>& r);

    bool isTrigger = false;
    PhysicMaterial material;

    // Replaces the surface material now (the step would also pick up a changed `material` field).
    void SetMaterial(const PhysicMaterial& m);
    // World-space box around the collider's shape (empty at the object's position when it has none).
    Bounds bounds() const;
    // The body that moves this collider: the Rigidbody on this object or the nearest parent.
    Rigidbody* attachedRigidbody() const;
    // Appends the collider's surface in world space (indices into `vertices`, three per triangle).
    // Used to build navigation meshes from scene geometry.
    void AppendTriangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const;
    // Whether the world point lies inside the shape (casts starting inside skip the collider).
    bool ContainsPoint(const Vec3& worldPoint) const;
    // A stable id for ordering query results.
    uint64_t colliderId() const { return instanceId(); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // The shape in the collider's own space, scaled by `scale`, without the centre offset.
    virtual std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const = 0;
    // The shape's centre in the object's local (unscaled) space.
    virtual Vec3 LocalCenter() const { return {0, 0, 0}; }
    // Local-space containment, `p` relative to LocalCenter and already divided by scale.
    virtual bool ContainsLocal(const Vec3& p, const Vec3& scale) const = 0;
    // Local-space triangles (vertices relative to LocalCenter, scaled by `scale`).
    virtual void AppendLocalTriangles(const Vec3& scale, std::vector<Vec3>& vertices,
                                      std::vector<int>& indices) const = 0;
    // A number that changes whenever the shape's authored size changes (the step rebuilds then).
    virtual uint64_t ShapeKey() const = 0;
    // Wheel colliders ride on ray casts and have no shape in the world.
    virtual bool HasWorldShape() const { return true; }
    // Mesh colliders stay static even under a body (a triangle soup cannot be simulated).
    virtual bool CanJoinBody() const { return true; }

    // Inline: the step hashes every collider's authored size each step.
    static uint64_t HashFloats(std::initializer_list<float> values) {
        uint64_t h = 1469598103934665603ull;
        for (float v : values) h = (h ^ std::bit_cast<uint32_t>(v)) * 1099511628211ull;
        return h;
    }

private:
    friend class PhysicsSystem;
    friend class Rigidbody;

    // State owned by the physics system.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // when standalone
    Ref<Rigidbody> body_;                        // when part of a body's compound shape
    int slot_ = -1;
    int childIndex_ = -1;
    uint64_t builtShapeKey_ = 0;
    uint64_t poseStamp_ = 0;
    int builtLayer_ = -1;
    bool builtTrigger_ = false;
    bool builtKinematicOrStatic_ = true;
    PhysicMaterial appliedMaterial_;
    Vec3 builtScale_{1, 1, 1};
};

}  // namespace engine
