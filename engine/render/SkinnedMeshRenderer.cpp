/*
 * Keeps a mesh and its blend-shape weights, and guards access to the weights by index. The mesh's
 * shape count decides which indices are valid, while the weight list may be shorter than that
 * count. Writing fills the list up to the count first, and reading treats the absent entries as 0.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"

namespace engine {

KV_REGISTER_COMPONENT(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Reflect(Reflector<SkinnedMeshRenderer>& r) {
    r.field("sharedMesh", &SkinnedMeshRenderer::mesh_)
        .field("updateWhenOffscreen", &SkinnedMeshRenderer::updateWhenOffscreen)
        .field("bones", &SkinnedMeshRenderer::bones)
        .field("blendShapeWeights", &SkinnedMeshRenderer::weights_);
}

void SkinnedMeshRenderer::setSharedMesh(const Mesh& mesh) {
    mesh_ = mesh;
    // Going from 5 shapes to 3 drops the last two weights; going from 3 to 5 appends two zeros.
    weights_.resize(static_cast<size_t>(mesh_.blendShapeCount()), 0.0f);
}

bool SkinnedMeshRenderer::validShape(int index) const {
    return index >= 0 && index < mesh_.blendShapeCount();
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!validShape(index)) {
        LogError("SkinnedMeshRenderer on '{}': mesh '{}' has no blend shape {} (it has {})", name(), mesh_.name, index,
                 mesh_.blendShapeCount());
        return;
    }
    // Authored weight lists may be shorter than the mesh's shapes.
    if (weights_.size() < static_cast<size_t>(mesh_.blendShapeCount()))
        weights_.resize(static_cast<size_t>(mesh_.blendShapeCount()), 0.0f);
    weights_[static_cast<size_t>(index)] = weight;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (!validShape(index)) {
        LogError("SkinnedMeshRenderer on '{}': mesh '{}' has no blend shape {} (it has {})", name(), mesh_.name, index,
                 mesh_.blendShapeCount());
        return 0;
    }
    const auto i = static_cast<size_t>(index);
    // With 4 shapes and 2 authored weights, index 3 is valid but reads 0, and the list does not
    // grow.
    return i < weights_.size() ? weights_[i] : 0.0f;
}

}  // namespace engine
