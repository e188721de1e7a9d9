#pragma once
// A renderer of a bone-driven mesh with blend shapes. Headless it keeps the mesh, the bones and the
// blend-shape weights (0 to 100 by the content's convention; not clamped, as authored values may overshoot).
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class SkinnedMeshRenderer : public Renderer {
    KV_COMPONENT(SkinnedMeshRenderer, Renderer)
public:
    static void Reflect(Reflector<SkinnedMeshRenderer>& r);

    // Keep the pose up to date while no camera sees the renderer.
    bool updateWhenOffscreen = false;
    std::vector<Ref<Transform>> bones;

    const Mesh& sharedMesh() const { return mesh_; }
    // Weights of shapes the new mesh also has are kept by index; the rest start at 0.
    void setSharedMesh(const Mesh& mesh);

    // An index outside the mesh's shapes is logged and ignored (reads 0).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

private:
    bool validShape(int index) const;

    Mesh mesh_;
    // One per blend shape of the mesh, authored or set.
    std::vector<float> weights_;
};

}  // namespace engine
