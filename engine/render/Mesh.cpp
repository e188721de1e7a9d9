/*
 * Looks up blend shapes by name or by index, where an index is the position in blendShapeNames.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"

namespace engine {

int Mesh::GetBlendShapeIndex(std::string_view shapeName) const {
    // If a name occurs twice, the lower index is returned.
    for (size_t i = 0; i < blendShapeNames.size(); ++i) {
        if (blendShapeNames[i] == shapeName) return static_cast<int>(i);
    }
    return -1;
}

std::string Mesh::GetBlendShapeName(int index) const {
    if (index < 0 || index >= blendShapeCount()) {
        LogError("Mesh '{}': no blend shape at index {} (it has {})", name, index, blendShapeCount());
        return {};
    }
    return blendShapeNames[static_cast<size_t>(index)];
}

}  // namespace engine
